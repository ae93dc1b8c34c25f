#include "app/artwork.h"

namespace artwork {

const std::vector<std::string>& keys()
{
    static const std::vector<std::string> none;
    return none;
}

QPixmap draw(const std::string&, QSize)
{
    return {};
}

}  // namespace artwork
