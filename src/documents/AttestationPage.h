#pragma once

class PdfFrame;
class QImage;
struct Attestation;

// Draws one attestation on the A4 portrait page the frame has open: the logo at the top right, the title,
// the association, the statement, the loto, its intermissions, the display times, then the place, the date
// and the signature block. Intermission lines that would crowd the signature off the page continue on as many
// following pages as they need; the signature block always stands whole on the last one.
class AttestationPage
{
public:
    AttestationPage() = delete;

    // `logo` is null when the partner has none.
    static void draw(PdfFrame& frame, const Attestation& attestation, const QImage* logo);
    // The page of a document that attests no partner.
    static void drawNobody(PdfFrame& frame);
};
