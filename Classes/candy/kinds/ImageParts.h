// Small helpers for the piece classes that show more than one picture: finding a named part
// inside a piece's animated picture and formatting numbered names. A part that the picture does
// not have is simply skipped, so a piece whose layout lacks it still works.
#pragma once

#include <initializer_list>
#include <string>

namespace sugar {
class Node;
}

// The node reached from `root` through `path`: its first name is the nearest node of that name at
// any depth below `root` (parts may sit inside scaling groups), the others name children. Null
// when `root` is null or a name on the way is missing; `root` itself for an empty path.
sugar::Node* findImagePart(sugar::Node* root, std::initializer_list<const char*> path);

// Shows the frame on the sprite reached through `path`; nothing when there is no such sprite.
void setPartFrame(sugar::Node* root, std::initializer_list<const char*> path,
                  const std::string& frameName);

// `pattern` with its one "%d" replaced by `value` (frame names and numbered part names).
std::string formatWithNumber(const char* pattern, int value);
