#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPixmap>

namespace shell
{

// The button pictures of the maintenance windows, by image list.
class TDMImg : public QObject
{
    Q_OBJECT
public:
    explicit TDMImg(QObject* parent = nullptr);

    using ImageList = QList<QPixmap>;
    ImageList Img16x16, ImgImpressao, ImgCadastro32x32, Img24x24, ImgCadastro26x26, ImgGeral32x32,
        ImgGeral26x26, ImgGeral48x48, imgTCE, ImgPopMenu, ImgBan16, ImgPneu26x26;
};

extern TDMImg* DMImg;

// A button's picture from an image list of DMImg: the image at the index, and the one
// after it as the picture of the disabled button. Empty when DMImg or the images are
// missing.
QIcon buttonPicture(const TDMImg::ImageList TDMImg::*list, int enabledImage);

} // namespace shell
