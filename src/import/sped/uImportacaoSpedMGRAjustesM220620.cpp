// The PIS/COFINS adjustments (M220/M620) of returned sales a SPED file brings in with its incoming
// product lines: the managers of a pass, the adjustment after each incoming line and the review's
// step after the entries' server keys. The rows and their confirmation are those of the NF-e run
// (import/uAjustesM220620Importacao.h).

#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TImportacaoSpedMGR::CriaGerenciadoresAjustesM220620() {
  // Owned by the importer: freed with the pass's other managers (a manager owned by the entries
  // manager would become its child and be written with each entry under the entry's key).
  FAjustesM220620 = TAjustesM220620Importacao();
  FAjustesM220620.Cria(this, FLancamentoEntradaDAO, FImportacaoMovProEnt);
}

void TImportacaoSpedMGR::SetAjusteM220620Linha() {
  TImportacaoMovProEnt* W = FImportacaoMovProEnt;
  const TLancamentoEntSaiFields* r = FLancamentoEntSaiFields;
  const TLancamentoProdutosFields* p = FLancamentoProdutosFields;
  if (!W || !r || !p || !FAjustesM220620.Ajustes || !FImportacaoLancamentoEntrada || p->FChave <= 0) return;
  // The writer reads the nature of the item row of the line's entry.
  if (TDAOFactory* I = FLancamentoItemEntradaDAO;
      I && !I->IsEmpty() && (I->CampoInteiro("BDCODEMP") != FCodEmp || I->CampoInteiro("BDCHAVE") != p->FChave))
    I->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(p->FChave)});
  const Variant& wNumero = FImportacaoLancamentoEntrada->GetNumDocIniLay();
  const int wNumDoc = wNumero.IsNull() ? r->FNumDocIni : StrToIntDef(Trim(wNumero.AsString()), r->FNumDocIni);
  // The entry date the header was written with (an extemporaneous entry takes the period's end).
  TDateTime wData = r->FDataEntSai;
  if (TDAOFactory* H = FLancamentoEntradaDAO; H && !H->IsEmpty() && H->CampoInteiro("BDCHAVE") == p->FChave)
    if (TField* f = H->FindField("BDDATAENTRADAENT"); f && !f->IsNull()) wData = f->AsDateTime();
  const std::string wSerie = r->FSerie == "#" ? std::string() : Trim(r->FSerie);
  W->SetAjusteAutomaticoM220620(wNumDoc, FCodEmp, r->FNomeTer.empty() ? FNomeTer : r->FNomeTer, wSerie, wData);
}

void TImportacaoSpedMGR::ConfirmaAjustesM220620() { FAjustesM220620.Confirma(FLancamentoEntradaDAO); }

}  // namespace escrita
