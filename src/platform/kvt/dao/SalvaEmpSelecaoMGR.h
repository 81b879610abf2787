#pragma once
// The framework's saved selections of the multi-selection screen: a user names a set of chosen
// codes of one kind of edit and picks it again later (table TSELECOESEMP).

#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TSalvaEmpSelecaoMGR {
public:
  // The saved selections of an edit kind (the ordinal of the application's code-kind
  // enumeration), by name: BDCODSELECAO, BDNOMESELECAO, BDCODIGOS.
  static TTextoSQL SelecoesSalvas(int prTipoCodigo) {
    TTextoSQL w("select BDCODSELECAO, BDNOMESELECAO, BDCODIGOS from TSELECOESEMP where BDTIPOCODIGO = ");
    w << prTipoCodigo << " order by BDNOMESELECAO";
    return w;
  }
};

}  // namespace escrita
