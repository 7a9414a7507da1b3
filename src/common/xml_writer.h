#pragma once

#include <string>

namespace office {

// Writes an XML document element by element, indented two blanks a level, with
// the text of each element escaped. UTF-8 in, UTF-8 out; the names and
// attributes given are written as they are.
class XmlWriter {
public:
    XmlWriter();

    // `attributes` begins with a blank: ` name="value"`.
    void open(const std::string &name, const std::string &attributes = {});
    void close(const std::string &name);
    void leaf(const std::string &name, const std::string &value, const std::string &attributes = {});
    // An element written only when there is a text for it.
    void optionalLeaf(const std::string &name, const std::string &value);

    const std::string &text() const { return out_; }

private:
    void indent();

    std::string out_;
    int depth_ = 0;
};

} // namespace office
