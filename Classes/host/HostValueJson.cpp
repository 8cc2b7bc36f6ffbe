/*
 * Turns host values into JSON text by testing which type each value holds, with null for a value
 * of none of the four types. The array form joins the texts of the values with commas, so an empty
 * argument list gives `[]`.
 */
#include "host/HostValueJson.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::string hostValueJson(const sugar::HostValue& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    if (const bool* b = std::get_if<bool>(&value)) w.Bool(*b);
    else if (const int* i = std::get_if<int>(&value)) w.Int(*i);
    else if (const float* f = std::get_if<float>(&value)) w.Double(static_cast<double>(*f));
    else if (const std::string* s = std::get_if<std::string>(&value))
        w.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size()));
    else w.Null();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string hostArgsJson(const sugar::HostArgs& args) {
    std::string out = "[";
    for (std::size_t i = 0; i < args.size(); ++i) {
        // No comma before the first element: true and 5 give `[true,5]`.
        if (i) out += ',';
        out += hostValueJson(args[i]);
    }
    out += ']';
    return out;
}
