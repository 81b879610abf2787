// The PIS/COFINS adjustments (M220/M620) of the returns of sales an NF-e run brings in: the managers
// of the run, the adjustment after each entry line and the step of the confirmation.

#include <string>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TXMLImportNFe::CriaDAOAjustesM220620() {
  FAjustesM220620 = TAjustesM220620Importacao();
  // Owned by the importer (a manager owned by the entries manager would become its child and be
  // written with each entry under the entry's key), freed with the run's managers.
  FAjustesM220620.Cria(this, LancamentoEntradaDAO, ImportacaoMovProEnt);
  FCriados.push_back(FAjustesM220620.Ajustes);
  FCriados.push_back(FAjustesM220620.Vinculos);
}

void TXMLImportNFe::SetAjusteAutomaticoLinha() {
  TImportacaoMovProEnt* W = ImportacaoMovProEnt;
  if (!W || !FAjustesM220620.Ajustes || !ImportacaoLancamentoEntrada || FChaveNota <= 0) return;
  // The writer reads the nature of the item row of the line's entry.
  if (TDAOFactory* I = LancamentoItemEntradaDAO;
      I && !I->IsEmpty() && (I->CampoInteiro("BDCODEMP"_dao) != FCodEmp || I->CampoInteiro("BDCHAVE"_dao) != FChaveNota))
    I->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)});
  const Variant& wNumero = ImportacaoLancamentoEntrada->GetNumDocIniLay();
  const int wNumDoc = wNumero.IsNull() ? FNumDoc : StrToIntDef(Trim(wNumero.AsString()), FNumDoc);
  W->SetAjusteAutomaticoM220620(wNumDoc, FCodEmp, FNomeTer, ImportacaoLancamentoEntrada->GetSerieLay(), FDataDFe);
}

void TXMLImportNFe::ConfirmaAjustesM220620() { FAjustesM220620.Confirma(LancamentoEntradaDAO); }

}  // namespace escrita
