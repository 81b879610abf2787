// A document of a company saved through its header and item managers, as the state declaration tests
// (GIA-ES, GIA-PR, GIA-RO) build their months: an exit or an entry of a participant, model 55, dated the
// 5th of its reference, with its items (nature, accounting value, ICMS base and ICMS).
#pragma once

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita::teste {

struct TItemNotaDeclaracao {
  int Natureza;
  const char* Valor;
  const char* Base = "0";
  const char* ICMS = "0";
};

// The document of key prChave (number 1000 + prChave); the managers belong to prDono.
inline void NotaDeclaracaoTeste(TComponent* prDono, bool prSaida, int prEmp, int prRef, int prParticipante,
                                int prChave, const std::vector<TItemNotaDeclaracao>& prItens, int prModelo = 55) {
  TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(prDono, true))
                                    : TLancamentoEntradaMGR::CreateMgr(prDono, true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(prEmp);
  H->FN("BDCHAVE").SetAsInteger(prChave);
  H->FN("BDCODTER").SetAsInteger(prParticipante);
  H->FN("BDNUMDOCINI").SetAsInteger(1000 + prChave);
  H->FN("BDNUMDOCFIM").SetAsInteger(1000 + prChave);
  H->FN("BDMODELO").SetAsInteger(prModelo);
  H->FN("BDREFLAN").SetAsInteger(prRef);
  const TDateTime wData = EncodeDate(prRef / 100, prRef % 100, 5);
  H->FN("BDDATAEMISSAO").SetAsDateTime(wData);
  if (!prSaida) H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
  H->Post();
  TDAOFactory* I = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                           : TLancamentoItemEntradaMGR::CreateMgr(H, true);
  TTextoSQL s("select * from ");
  s.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where BDCODEMP = " << prEmp
                                                                            << " and BDCHAVE = " << prChave;
  I->CommandText(s.Texto());
  int wOrdem = 0;
  for (const TItemNotaDeclaracao& i : prItens) {
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(prEmp);
    I->FN("BDCHAVE").SetAsInteger(prChave);
    I->FN("BDORDEM").SetAsInteger(++wOrdem);
    I->FN("BDCODNAT").SetAsInteger(i.Natureza);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(i.Valor));
    I->FN("BDBASEICMS").SetAsCurrency(Currency::Parse(i.Base));
    I->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(i.ICMS));
    I->Post();
  }
}

}  // namespace escrita::teste
