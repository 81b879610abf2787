// The PIS/COFINS adjustments (M220/M620) of the returns of sales an NF-e run brings in: the managers
// of the run, the adjustment after each entry line and the step of the confirmation.

#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/uImportacaoLancamentoEntSai.h"
#include "import/uImportacaoMovProPadrao.h"
#include "import/uXMLImportNFe.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uXMLImportNFeAjustesM220620_ {

// The confirmation of the adjustments when the run's entries are staged in their import session
// (the entries are keyed and copied by the session's commit, after this step): each link whose
// entry the session holds consistent and not cancelled gets its adjustment's server key, the
// adjustments are stored at once, and the links go to the session under their entry's staged key,
// so that the commit copies them under the entry's final key (the registry lists them for entries).
// The adjustments and links of any other entry go, as a cancelled entry's do in memory.
void ConfirmaNaSessao(TAjustesM220620Importacao& prAjustes, TLancamentoEntradaMGR* prEntradas) {
  TOKA_EMP_TAJUAPUPCM220620MGR* A = prAjustes.Ajustes;
  TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* V = prAjustes.Vinculos;
  if (!A || !V || V->IsEmpty()) return;
  TConexaoBanco& con = TConexaoBanco::Atual();
  const int wSessao = prEntradas->GetSessaoImp();
  struct TVinculo {
    int Empresa;
    int Entrada;  // the entry's staged key
    int Local;    // the adjustment's number in the run (BDCHAVE220)
    Variant Referencia;
  };
  std::vector<TVinculo> wVinculos;
  V->SetIndexFieldNamesProperty("");
  for (V->First(); !V->Eof(); V->Next())
    wVinculos.push_back({V->GetCODEMP(), V->GetCHAVE(), V->GetCHAVEM220620(), V->FieldByName("BDREFERENCIA").AsVariant()});
  while (!V->IsEmpty()) {
    V->First();
    V->Delete();
  }
  const std::string wMestre = A->GetMasterFields();
  A->SetMasterFields("");
  std::vector<TVinculo> wGravados;
  std::vector<int> wChaves;
  for (const TVinculo& v : wVinculos) {
    TTextoSQL q("SELECT BDCODSITNF, BDINCONSISTENTE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = ");
    q << wSessao << " AND BDCODEMP = " << v.Empresa << " AND BDCHAVE = " << v.Entrada;
    const auto l = con.ConsultaSQL(q.Texto());
    const bool wGrava = !l.empty() && l[0][1].AsInt64Def() <= 0 &&
                        !(!l[0][0].IsNull() && TVerificaoNotasCanceladas::IsCancelada(l[0][0].AsInteger()));
    const bool wAchou = A->SearchKey("BDCODEMP;BDCHAVE220", {Variant(v.Empresa), Variant(v.Local)});
    if (!wGrava || !wAchou) {
      if (wAchou) A->Delete();
      continue;
    }
    const int wNova = A->GetChaveServidor(v.Empresa, 0, 1);
    A->Edit();
    A->SetCHAVE(wNova);
    A->Post();
    wGravados.push_back(v);
    wChaves.push_back(wNova);
  }
  A->SetMasterFields(wMestre);
  A->CommitRetanning();
  for (size_t k = 0; k < wGravados.size(); ++k) {
    const TVinculo& v = wGravados[k];
    TTextoSQL w("INSERT INTO TMP_TOL_OKA_EMP_TAJUENTAPUPCM220620_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCHAVEM220620, "
                "BDREFERENCIA) VALUES (");
    w << wSessao << ", " << v.Empresa << ", " << v.Entrada << ", " << wChaves[k] << ", ";
    if (v.Referencia.IsNull())
      w << "NULL";
    else
      w << v.Referencia.AsInteger();
    w << ")";
    con.ExecSQL(w.Texto());
  }
}

}  // namespace uXMLImportNFeAjustesM220620_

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
      I && !I->IsEmpty() && (I->CampoInteiro("BDCODEMP") != FCodEmp || I->CampoInteiro("BDCHAVE") != FChaveNota))
    I->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveNota)});
  const Variant& wNumero = ImportacaoLancamentoEntrada->GetNumDocIniLay();
  const int wNumDoc = wNumero.IsNull() ? FNumDoc : StrToIntDef(Trim(wNumero.AsString()), FNumDoc);
  W->SetAjusteAutomaticoM220620(wNumDoc, FCodEmp, FNomeTer, ImportacaoLancamentoEntrada->GetSerieLay(), FDataDFe);
}

void TXMLImportNFe::ConfirmaAjustesM220620() {
  TLancamentoEntradaMGR* E = LancamentoEntradaDAO;
  if (E && E->GetHugeFileForTpIntegracao() && E->GetSessaoImp() > 0) {
    uXMLImportNFeAjustesM220620_::ConfirmaNaSessao(FAjustesM220620, E);
    return;
  }
  FAjustesM220620.Confirma(E);
}

}  // namespace escrita
