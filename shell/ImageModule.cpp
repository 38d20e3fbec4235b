#include "ImageModule.h"

#include "Widgets.h"

#include <QIcon>

namespace shell
{

TDMImg* DMImg = nullptr;

namespace
{

// A picture of the icon theme at a size, and its greyed form for a disabled button, as
// two consecutive images of a list.
void add(TDMImg::ImageList& list, const QString& name, int size)
{
    const QIcon icon = platform::picture(name);
    list << icon.pixmap(size, size) << icon.pixmap(size, size, QIcon::Disabled);
}

} // namespace

TDMImg::TDMImg(QObject* parent)
    : QObject(parent)
{
    DMImg = this;
    // The toolbar of the maintenance windows: insert, alter, delete, find, print.
    for (const char* name :
        { "document-new", "accessories-text-editor", "edit-delete", "edit-find", "document-print" })
        add(ImgCadastro32x32, QString::fromLatin1(name), 32);
    // Their bottom bar: confirm and cancel; back and leave in the general list.
    add(ImgCadastro26x26, QStringLiteral("document-save"), 22);
    add(ImgCadastro26x26, QStringLiteral("process-stop"), 22);
    add(ImgGeral26x26, QStringLiteral("go-previous"), 22);
    add(ImgGeral26x26, QStringLiteral("system-log-out"), 22);
}

QIcon buttonPicture(const TDMImg::ImageList TDMImg::*list, int enabledImage)
{
    QIcon icon;
    if (!DMImg)
        return icon;
    const TDMImg::ImageList& images = DMImg->*list;
    if (enabledImage < images.size())
        icon.addPixmap(images[enabledImage], QIcon::Normal);
    if (enabledImage + 1 < images.size())
        icon.addPixmap(images[enabledImage + 1], QIcon::Disabled);
    return icon;
}

} // namespace shell
