#pragma once
// A fixture document of the ICMS-ST reimbursement tests saved through the entry managers as the host
// saves it: the header, one item of the given nature and its product lines with quantity, value, ST
// base and value, own ICMS, freight and IPI.
//
//   teste::NotaSt(FDono.get(), false, 41, ++wChave, 202403, 701, 1403000, {{200, "100", "1000.00", "1500.00", "150.00"}});

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"

namespace escrita::teste {

// A product line: product (0: none), quantity, value, ST base, ICMS-ST, own ICMS, freight, IPI.
struct TLinhaNotaSt {
  int Produto;
  const char* Qtd;
  const char* Valor;
  const char* BaseST = "0";
  const char* ValorST = "0";
  const char* ICMS = "0";
  const char* Frete = "0";
  const char* IPI = "0";
};

// Document prChave of company prEmp in month prRef (issued on day prDia - 2, entered on prDia),
// number prNumero, of participant prParticipante.
inline void NotaSt(TComponent* prDono, bool prSaida, int prEmp, int prChave, int prRef, int prParticipante,
                   int prNatureza, const std::vector<TLinhaNotaSt>& prLinhas, int prNumero, int prDia) {
  TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(prDono, true))
                                    : TLancamentoEntradaMGR::CreateMgr(prDono, true);
  H->Append();
  H->FN("BDCODEMP").SetAsInteger(prEmp);
  H->FN("BDCHAVE").SetAsInteger(prChave);
  H->FN("BDCODTER").SetAsInteger(prParticipante);
  H->FN("BDNUMDOCINI").SetAsInteger(prNumero);
  H->FN("BDNUMDOCFIM").SetAsInteger(prNumero);
  H->FN("BDMODELO").SetAsInteger(55);
  H->FN("BDREFLAN").SetAsInteger(prRef);
  const TDateTime wData = EncodeDate(prRef / 100, prRef % 100, prDia);
  H->FN("BDDATAEMISSAO").SetAsDateTime(wData - 2);
  if (!prSaida) H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
  H->Post();
  TDAOFactory* I = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                           : TLancamentoItemEntradaMGR::CreateMgr(H, true);
  TTextoSQL s("select * from ");
  s.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where BDCODEMP = " << prEmp
                                                                            << " and BDCHAVE = " << prChave;
  I->CommandText(s.Texto());
  Currency wTotal;
  for (const TLinhaNotaSt& l : prLinhas)
    wTotal = wTotal + Currency::Parse(l.Valor) + Currency::Parse(l.ValorST) + Currency::Parse(l.Frete) +
             Currency::Parse(l.IPI);
  I->Append();
  I->FN("BDCODEMP").SetAsInteger(prEmp);
  I->FN("BDCHAVE").SetAsInteger(prChave);
  I->FN("BDORDEM").SetAsInteger(1);
  I->FN("BDCODNAT").SetAsInteger(prNatureza);
  I->FN("BDVLRCONTAB").SetAsCurrency(wTotal);
  I->Post();
  int wOrdem = 0;
  for (const TLinhaNotaSt& l : prLinhas) {
    TDAOFactory* p = prSaida ? static_cast<TDAOFactory*>(TOKA_EMP_TMOVPROSAIMGR::CreateMgr(prDono, true))
                             : TOKA_EMP_TMOVPROENTMGR::CreateMgr(prDono, true);
    p->Append();
    p->FN("BDCODEMP").SetAsInteger(prEmp);
    p->FN("BDCHAVE").SetAsInteger(prChave);
    p->FN("BDORDEM").SetAsInteger(1);
    p->FN("BDORDEMPRO").SetAsInteger(++wOrdem);
    if (l.Produto > 0) p->FN("BDCODPROD").SetAsInteger(l.Produto);
    p->FN("BDQTDITEM").SetAsFloat(Currency::Parse(l.Qtd).ToDouble());
    p->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(l.Valor));
    p->FN("BDBCST").SetAsCurrency(Currency::Parse(l.BaseST));
    p->FN("BDVLRST").SetAsCurrency(Currency::Parse(l.ValorST));
    p->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(l.ICMS));
    p->FN("BDVLRFRETE").SetAsCurrency(Currency::Parse(l.Frete));
    p->FN("BDVLRIPI").SetAsCurrency(Currency::Parse(l.IPI));
    p->Post();
  }
}

}  // namespace escrita::teste
