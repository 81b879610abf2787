#pragma once
// A document of a state declaration's test saved through the entry managers as the host saves it: its
// header (participant, number, model, series, situation, reference, issue and entry day 5 of the
// month, the note's value) and its items (nature, accounting value, ICMS base and ICMS, exempt).
//
//   teste::GravaNotaDeclaracao(FDono.get(), true, 12, ++FChave, 202403, 501, {{5102000, "1000.00", "1000.00", "180.00"}});

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita::teste {

// One item: its nature and amounts as they are written ("1234.56"); no exempt amount: not set.
struct TItemNotaDeclaracao {
  int Natureza;
  const char* Valor;
  const char* Base = "0";
  const char* ICMS = "0";
  const char* Isentas = nullptr;
};

// What the header carries besides the fixed columns; no series, a situation below 0: not set.
struct TCabecalhoNotaDeclaracao {
  int Modelo = 55;
  const char* Serie = nullptr;
  int Situacao = -1;
  // The note's value: the sum of its items' accounting values.
  bool ValorNota = false;
};

// The entry (prSaida false) or exit of company prEmp with key prChave, number 1000 + prChave;
// answers the key.
inline int GravaNotaDeclaracao(TComponent* prDono, bool prSaida, int prEmp, int prChave, int prRef,
                               int prParticipante, const std::vector<TItemNotaDeclaracao>& prItens,
                               const TCabecalhoNotaDeclaracao& prCabecalho = {}) {
  TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(prDono, true))
                                    : TLancamentoEntradaMGR::CreateMgr(prDono, true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(prEmp);
  H->FN("BDCHAVE").SetAsInteger(prChave);
  H->FN("BDCODTER").SetAsInteger(prParticipante);
  H->FN("BDNUMDOCINI").SetAsInteger(1000 + prChave);
  H->FN("BDNUMDOCFIM").SetAsInteger(1000 + prChave);
  H->FN("BDMODELO").SetAsInteger(prCabecalho.Modelo);
  if (prCabecalho.Serie) H->FN("BDSERIE").SetAsString(prCabecalho.Serie);
  if (prCabecalho.Situacao >= 0) H->FN("BDCODSITNF").SetAsInteger(prCabecalho.Situacao);
  H->FN("BDREFLAN").SetAsInteger(prRef);
  const TDateTime wData = EncodeDate(prRef / 100, prRef % 100, 5);
  H->FN("BDDATAEMISSAO").SetAsDateTime(wData);
  if (!prSaida) H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
  if (prCabecalho.ValorNota) {
    Currency wTotal;
    for (const TItemNotaDeclaracao& i : prItens) wTotal += Currency::Parse(i.Valor);
    H->FN("BDVALORNOTA").SetAsCurrency(wTotal);
  }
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
    if (i.Isentas) I->FN("BDISENTASICMS").SetAsCurrency(Currency::Parse(i.Isentas));
    I->Post();
  }
  return prChave;
}

}  // namespace escrita::teste
