#pragma once

#include "core/Geodesy.h"

#include <QColor>
#include <QImage>
#include <QString>

enum TMapObjectKind { mokUnknown = 0, moAll = 1, mokGeneral = 2, mokPOI = 3, mokDraw = 4 };
enum TMapObjectDrawKind { modkUnknown = 0, modkLine = 1, modkCircle = 2, modkRectangle = 3 };

// The text with every CR LF, lone CR and lone LF replaced by one blank.
QString SingleLineText(const QString& text);

// Zoom of a drawing whose sizes do not depend on the zoom (lines).
inline constexpr int kNoDrawZoom = -999999;

// One thing drawn over the tiles: a point (a shaded dot or a picture, with a
// label) or a drawing (line, circle, rectangle outlined in a colour). Name is
// the key callers find it by (a MAC for devices), Caption the label shown.
// Texts never hold line breaks: a CR LF or a lone CR or LF becomes a blank.
class TMapObject
{
public:
    TMapObjectKind Kind = mokUnknown;
    TMapObjectDrawKind DrawKind = modkUnknown;
    bool Visible = false;
    // A picture point's picture; a null image for a dot.
    QImage Image;
    // Fill of a dot, outline of a drawing; invalid = none.
    QColor Color;
    int BorderWidth = 2;
    // Dot radius in pixels; a circle drawing's radius in pixels at Zoom.
    int Radius = -1;
    // A rectangle's size in pixels at Zoom; for a line Width is its length in metres.
    int Width = -1;
    int Height = -1;
    // A line's direction in degrees: 0 = east, 90 = south (clockwise on screen).
    double Angle = -1;
    int Zoom = kNoDrawZoom;

    const QString& Name() const { return FName; }
    void SetName(const QString& name);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);

    double LonDec() const { return FLonDec; }
    double LatDec() const { return FLatDec; }
    bool HasPosition() const { return FLonDec != kGeodesyFailure; }
    // The position's tile coordinates at zoom 0 (TMapViewport::PixelOfPlane).
    double PlaneX() const { return FPlaneX; }
    double PlaneY() const { return FPlaneY; }
    // Stores a valid position; anything else leaves the object without one
    // (false).
    bool SetPosition(double latDec, double lonDec);
    // The pixel in the current view; kUndefinedInt when not placed.
    int X = kUndefinedInt;
    int Y = kUndefinedInt;

private:
    QString FName;
    QString FCaption;
    double FLonDec = kGeodesyFailure;
    double FLatDec = kGeodesyFailure;
    double FPlaneX = kGeodesyFailure;
    double FPlaneY = kGeodesyFailure;
};

// A dot: kinds unknown and draw become general; no colour becomes red, radius
// -1 becomes 10.
TMapObject CreateMapObject(const QString& name, const QString& caption, double latDec, double lonDec,
    bool visible, const QColor& color, int radius, TMapObjectKind kind);
// A picture point; without a picture (null image) a red dot of radius 10.
TMapObject CreateMapObject(const QString& name, const QString& caption, double latDec, double lonDec,
    const QImage& picture, bool visible, TMapObjectKind kind);
// A drawing with its missing values filled in (NormaliseDrawing).
TMapObject CreateMapDrawing(const QString& name, const QString& caption, double latDec, double lonDec,
    bool visible, TMapObjectDrawKind drawKind, const QColor& color, int borderWidth, int radius, int width,
    int height, double angle, int zoom);
// Unknown draw kind -> circle, no colour -> red, border <= 0 -> 2; per kind
// the sizes it does not use become -1 and the missing ones get defaults.
void NormaliseDrawing(TMapObject& drawing);
