#include "model/ProductListError.h"

const char* ProductListError::what() const noexcept
{
    return "Import impossible : ce fichier n’est pas une liste de produits valide.";
}
