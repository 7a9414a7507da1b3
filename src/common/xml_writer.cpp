/*
 * Builds the XML text in one string. open and close bracket nested elements and move the
 * indentation depth, while leaf writes a one-line element with its text escaped. The close calls
 * must mirror the open calls for the indentation to match.
 */
#include "common/xml_writer.h"

namespace office {

XmlWriter::XmlWriter() : out_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {}

void XmlWriter::indent()
{
    out_.append(std::size_t(depth_) * 2, ' ');
}

void XmlWriter::open(const std::string &name, const std::string &attributes)
{
    indent();
    out_ += '<' + name + attributes + ">\n";
    ++depth_;
}

void XmlWriter::close(const std::string &name)
{
    // The depth drops before indenting, so the closing tag lines up with its opening tag.
    --depth_;
    indent();
    out_ += "</" + name + ">\n";
}

void XmlWriter::leaf(const std::string &name, const std::string &value, const std::string &attributes)
{
    indent();
    out_ += '<' + name + attributes + '>';
    for (char c : value) {
        switch (c) {
        case '&': out_ += "&amp;"; break;
        case '<': out_ += "&lt;"; break;
        case '>': out_ += "&gt;"; break;
        case '"': out_ += "&quot;"; break;
        default: out_ += c;
        }
    }
    out_ += "</" + name + ">\n";
}

void XmlWriter::optionalLeaf(const std::string &name, const std::string &value)
{
    if (!value.empty())
        leaf(name, value);
}

} // namespace office
