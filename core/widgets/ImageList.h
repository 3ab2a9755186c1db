#pragma once

#include <QIcon>
#include <QList>

namespace trevo {

// An image list: the pictures a list shows as row icons or header marks, numbered from 1 as the windows name them.
class ImageList
{
public:
    ImageList() = default;
    ImageList(std::initializer_list<QIcon> images) : m_images(images) {}

    void Add(const QIcon& image) { m_images.append(image); }
    int Count() const { return static_cast<int>(m_images.size()); }
    bool contains(int number) const { return number >= 1 && number <= Count(); }
    // Picture n (from 1); an empty icon for 0 or a number beyond the list.
    QIcon ListImages(int number) const { return contains(number) ? m_images.at(number - 1) : QIcon(); }

private:
    QList<QIcon> m_images;
};

} // namespace trevo
