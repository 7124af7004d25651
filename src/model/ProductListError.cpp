/*
 * Picks the text by case from static literals, so the pointer stays valid after the error is gone.
 */
#include "model/ProductListError.h"

const char* ProductListError::what() const noexcept
{
    if (m_case == notFinite) {
        return "Export impossible : le prix unitaire d’un produit n’est pas un nombre.";
    }
    return "Import impossible : ce fichier n’est pas une liste de produits valide.";
}
