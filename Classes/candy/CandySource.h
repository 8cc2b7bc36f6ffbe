// CandySource: the spawn point of one spawn cell. It makes new pieces just outside the cell on its
// gravity side, one after another 0.12 s apart: each new piece is told how long to wait before it
// moves in. Owned by the match game layer's list of sources.
#pragma once

class Board;
class Cell;
class CandySprite;
class Level;
class SpawnManager;

class CandySource {
public:
    CandySource() = default;

    void initWithCell(Cell* cell, Board* board, Level* level);  // cooldown 0, spawn square from gravity
    void resetPos();  // one step towards the gravity side: 2 left, 4 below, 8 right, else above
    void update(float dt);  // cooldown = max(0, cooldown - dt)
    // A new piece at the spawn square, or null when the level gives nothing to make; `delay`
    // receives the seconds the piece waits before it moves in.
    CandySprite* spawnNewCandy(float& delay);

    Board* getBoard() const { return _board; }
    Cell* getCell() const { return _cell; }
    int getSpawnRow() const { return _spawnRow; }
    int getSpawnCol() const { return _spawnCol; }
    float getCooldown() const { return _cooldown; }

private:
    Board* _board = nullptr;
    Cell* _cell = nullptr;
    Level* _level = nullptr;
    SpawnManager* _spawnManager = nullptr;
    int _spawnRow = -1;
    int _spawnCol = -1;
    float _cooldown = 0.0f;  // seconds before the next piece may enter
};
