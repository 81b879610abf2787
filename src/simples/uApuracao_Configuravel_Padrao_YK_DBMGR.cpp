#include "simples/uApuracao_Configuravel_Padrao_YK_DBMGR.h"

#include <cstdio>
#include <memory>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"

namespace escrita {

std::string PrimeiroDiaRefBarras(int prReferencia) { return "01/" + GetRefComBarras(prReferencia); }

std::string UltimoDiaRefBarras(int prReferencia) {
  char w[8];
  std::snprintf(w, sizeof w, "%02d", GetUltimoDiaRef(prReferencia));
  return std::string(w) + "/" + GetRefComBarras(prReferencia);
}

TApuracao_Configuravel_Padrao_YK_DBMGR::~TApuracao_Configuravel_Padrao_YK_DBMGR() { FInconsistencias = nullptr; }

bool TApuracao_Configuravel_Padrao_YK_DBMGR::Inicializa() {
  TDAOFactory::Inicializa();
  FCampoFormula.clear();
  FCampoSequencial.clear();
  FTabelaFormula.clear();
  FCampoConfiguracao.clear();
  FCampoQuadro.clear();
  FTabelaQuadro.clear();
  FEmpresa = nullptr;
  FPlanoConfiguracao = nullptr;
  FDescPlanoConfiguracao = nullptr;
  FQuadro = nullptr;
  FParser = nullptr;
  FOwner = nullptr;
  FSQL.clear();
  FWhereEmp.clear();
  FEmpAtu = 0;
  FNumCampo = 0;
  FDescricao.clear();
  FPerApu = 0;
  FInconsistencias = nullptr;
  FAbandonarCalculo = false;
  return true;
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TDAOFactory::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FParser) FParser = nullptr;
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::LiberaParser() {
  delete FParser;
  FParser = nullptr;
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas() {
  if (FParser) FParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, false);
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulasQuadro2() {
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulasDemaisQuadros() {
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

int TApuracao_Configuravel_Padrao_YK_DBMGR::GetCodigoPlano() const {
  return FPlanoConfiguracao ? FPlanoConfiguracao->GetCodigo() : 0;
}

int TApuracao_Configuravel_Padrao_YK_DBMGR::GetFiltroQuadro() const { return FQuadro ? FQuadro->GetCodigo() : 0; }

std::vector<int> TApuracao_Configuravel_Padrao_YK_DBMGR::GetEmpresasSelecionadas() const {
  return FEmpresa ? FEmpresa->GetListaSelecionados() : std::vector<int>();
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::CarregaEmpresasSelecionadas(TSQLMGR* prDestino) const {
  std::vector<int> wCodigos = GetEmpresasSelecionadas();
  if (wCodigos.empty()) {
    prDestino->CommandText("select BDCODEMP, BDCODMATRIZ, BDCODENQFED, BDNOMEMP, BDCNPJEMP from TEMPRESAS where 1 = 0",
                           eaOpen);
    return;
  }
  std::string wLista, wOrdem;
  for (size_t i = 0; i < wCodigos.size(); ++i) {
    wLista += (i ? "," : "") + std::to_string(wCodigos[i]);
    wOrdem += " when " + std::to_string(wCodigos[i]) + " then " + std::to_string(i);
  }
  prDestino->CommandText("select BDCODEMP, BDCODMATRIZ, BDCODENQFED, BDNOMEMP, BDCNPJEMP from TEMPRESAS where BDCODEMP in (" +
                             wLista + ") order by case BDCODEMP" + wOrdem + " end",
                         eaOpen);
}

std::string TApuracao_Configuravel_Padrao_YK_DBMGR::GetSQLMatrizFilial() const {
  std::vector<int> wCodigos = GetEmpresasSelecionadas();
  std::string wLista;
  for (int c : wCodigos) wLista += (wLista.empty() ? "" : ",") + std::to_string(c);
  if (wLista.empty()) return "BDCODEMP IN (0)";
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("select BDCODEMP from TEMPRESAS where BDCODEMP in (" + wLista + ") and COALESCE(BDCODMATRIZ, 0) = 0 "
                 "union select F.BDCODEMP from TEMPRESAS F where F.BDCODMATRIZ in (select M.BDCODEMP from TEMPRESAS M "
                 "where M.BDCODEMP in (" + wLista + ") and COALESCE(M.BDCODMATRIZ, 0) = 0) order by 1",
                 eaOpen);
  std::string wEmp;
  for (w->First(); !w->Eof(); w->Next()) wEmp += (wEmp.empty() ? "" : ",") + std::to_string(w->FN("BDCODEMP").AsInteger());
  return "BDCODEMP IN (" + (wEmp.empty() ? std::string("0") : wEmp) + ")";
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::CarregaTelaConsultaApuracao(const std::string& prForm) {
  if (Trim(prForm).empty()) {
    DlgWarOk("Falta informar o form da consulta da apuração");
    return;
  }
  TPackagesUtil::CarregaFormParamsObj(prForm, FOwner, GetObjCarregaForm());
}

void TApuracao_Configuravel_Padrao_YK_DBMGR::ValidarConfiguracao() {
  if (FInconsistencias == nullptr) return;
  std::string wSQL = "SELECT 'Plano ' || C." + FCampoConfiguracao + " AS BDCONF, 'Quadro ' || C." + FCampoQuadro +
                     " || ', Campo ' || C." + FCampoSequencial + " || ': Configuração inválida.' AS BDDESCRICAO FROM " +
                     FTabelaFormula + " C WHERE TRIM(COALESCE(C.BDNUMITEM, '')) = '' ";
  if (FPlanoConfiguracao && GetCodigoPlano() > 0)
    wSQL += " AND C." + FCampoConfiguracao + " = " + std::to_string(GetCodigoPlano());
  if (FQuadro && GetFiltroQuadro() > 0) wSQL += " AND C." + FCampoQuadro + " = " + std::to_string(GetFiltroQuadro());
  wSQL += " ORDER BY C." + FCampoConfiguracao + ", C." + FCampoQuadro + ", C." + FCampoSequencial;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(wSQL, eaOpen);
  for (w->First(); !w->Eof(); w->Next()) {
    FAbandonarCalculo = true;
    // The list takes no title for an error: the plan goes in the item's key text.
    FInconsistencias->Add_Erro(w->FN("BDDESCRICAO").AsString(), false, w->FN("BDCONF").AsString());
  }
}

}  // namespace escrita
