#include "ui/frames/uImportacao_Padrao_TreeView_YK.h"

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace uImportacao_Padrao_TreeView_YK_ {

constexpr const char* cEntradas = "Lançamentos de entrada";
constexpr const char* cSaidas = "Lançamentos de saída";
constexpr const char* cServicos = "Lançamentos de serviço";
constexpr const char* cMRC = "MRC";
constexpr const char* cCombustivel = "Lançamento de combustível por tanque";
constexpr const char* cProdutos = "Produtos";

// A group's detail kind and how its rows follow the header grid; the first row that matches the
// selected group and the class of its detail object wins.
struct TLigacaoDetalhe {
  const char* Grupo;
  const char* Classe;
  const char* IndexFields;
};

constexpr TLigacaoDetalhe cLigacoes[] = {
    {cEntradas, "TLancamentoItemEntradaMGR", "BDCODEMP;BDCHAVE;BDORDEM"},
    {cSaidas, "TLancamentoItemSaidaMGR", "BDCODEMP;BDCHAVE;BDORDEM"},
    {cServicos, "TLancamentoItemServicoMGR", "BDCODEMP;BDCHAVE;BDORDEM"},
    {cEntradas, "TMovParEntMGR", "BDCODEMP;BDCHAVE;BDORDEMPAR"},
    {cSaidas, "TMovParSaiMGR", "BDCODEMP;BDCHAVE;BDORDEMPAR"},
    {cEntradas, "TOKA_EMP_TMOVENTINFCOMMGR", "BDCODEMP;BDCHAVE;BDORDEMIC"},
    {cSaidas, "TOKA_EMP_TMOVSAIINFCOMMGR", "BDCODEMP;BDCHAVE;BDORDEMIC"},
    {cSaidas, "TOKA_EMP_TD110SAIMGR", "BDCODEMP;BDCHAVE;BDORDEMST"},
    {cEntradas, "TOKA_EMP_TMOVENTOPIMPMGR", "BDCODEMP;BDCHAVE;BDORDEMOPIMP"},
    {cEntradas, "TOKA_EMP_TC195ENTMGR", "BDCODEMP;BDCHAVE;BDORDEMOBS"},
    {cSaidas, "TOKA_EMP_TC195SAIMGR", "BDCODEMP;BDCHAVE;BDORDEMOBS"},
    {cEntradas, "TOKA_EMP_TD195ENTMGR", "BDCODEMP;BDCHAVE;BDORDEMOBS"},
    {cSaidas, "TOKA_EMP_TD195SAIMGR", "BDCODEMP;BDCHAVE;BDORDEMOBS"},
    {cEntradas, "TOKA_EMP_TC100ENTMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TC100SAIMGR", "BDCODEMP;BDCHAVE"},
    {cEntradas, "TOKA_EMP_TD100ENTMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TD100SAIMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TD130COMPLCONMGR", "BDCODEMP;BDCHAVE"},
    {cEntradas, "TOKA_EMP_TC300350ENTMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TC300350SAIMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TMOVSAIVLTRANMGR", "BDCODEMP;BDCHAVE"},
    {cEntradas, "TOKA_EMP_TC500ENTDBMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TC500SAIDBMGR", "BDCODEMP;BDCHAVE"},
    {cEntradas, "TOKA_EMP_TD500ENTDBMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TD500SAIDBMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TMOVSAICTRMGR", "BDCODEMP;BDCHAVE"},
    {cSaidas, "TOKA_EMP_TD160CARGATRANSMGR", "BDCODEMP;BDCHAVE;BDORDEMCARTRANS"},
    {cMRC, "TOKA_EMP_TREDZC425MGR", "BDCODEMP;BDCHAVE;BDORDEMTOT;BDORDEMC425"},
    {cMRC, "TOKA_EMP_TDOCECFMGR", "BDCODEMP;BDCHAVE;BDORDEMDOCECF"},
    {cMRC, "TOKA_EMP_TREDZC490MGR", "BDCODEMP;BDCHAVE;BDORDEMTOT"},
    {cMRC, "TOKA_EMP_TREDZVARALIQMGR", "BDCODEMP;BDCHAVE;BDORDEMICMS"},
    {cMRC, "TOKA_EMP_TREDZVARCFOPMGR", "BDCODEMP;BDCHAVE;BDORDEMVARCFOP"},
    {cCombustivel, "TOKA_EMP_TMOVCOMBVENDASMGR", "BDCODEMP;BDCHAVE;BDCHAVEVENDAS"},
    {cEntradas, "TOKA_EMP_TMOVENTDIFALIQMGR", "BDCODEMP;BDCHAVE;BDORDEM;BDORDEMDIFALIQ"},
};
// Products with their linked products, when the detail panel shows.
constexpr const char* cProdutosIndex = "BDCODEMP;BDCODPROD;BDCODPRODVINC;BDORDEM";
constexpr const char* cProdutosMaster = "BDCODEMP;BDCODPROD;BDCODPRODVINC";
// Telecommunication and energy rows come after the product rule.
constexpr TLigacaoDetalhe cLigacoesTelConv[] = {
    {cEntradas, "TOKA_EMP_TMOVENTTELCONVMGR", "BDCODEMP;BDCHAVE;BDORDEMTEL"},
    {cSaidas, "TOKA_EMP_TMOVSAITELCONVMGR", "BDCODEMP;BDCHAVE;BDORDEMTEL"},
};

// The key columns of a staged table by the class of its object.
struct TChaveStaged {
  const char* Classe;
  std::vector<std::string> Campos;
};

const std::vector<TChaveStaged>& ChavesStaged() {
  static const std::vector<TChaveStaged> w = {
      {"TLANCAMENTOENTRADAMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TLANCAMENTOSAIDAMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TLANCAMENTOSERVICOMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TOKA_EMP_TREDZMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TOKA_EMP_TMOVINVMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TOKA_EMP_TC100SAIMGR", {"BDCODEMP", "BDCHAVE"}},
      {"TLANCAMENTOITEMENTRADAMGR", {"BDCODEMP", "BDCHAVE", "BDORDEM"}},
      {"TLANCAMENTOITEMSAIDAMGR", {"BDCODEMP", "BDCHAVE", "BDORDEM"}},
      {"TLANCAMENTOITEMSERVICOMGR", {"BDCODEMP", "BDCHAVE", "BDORDEM"}},
      {"TOKA_EMP_TREDZC425MGR", {"BDCODEMP", "BDCHAVE", "BDORDEMTOT", "BDORDEMC425"}},
      {"TOKA_EMP_TREDZC490MGR", {"BDCODEMP", "BDCHAVE", "BDORDEMTOT"}},
      {"TOKA_EMP_TREDZVARALIQMGR", {"BDCODEMP", "BDCHAVE", "BDORDEMICMS"}},
      {"TOKA_EMP_TDOCECFMGR", {"BDCODEMP", "BDCHAVE", "BDORDEMDOCECF"}},
      {"TOKA_EMP_TREDZVARCFOPMGR", {"BDCODEMP", "BDCHAVE", "BDORDEMVARCFOP"}},
      {"TOKA_EMP_TMOVCOMBVENDASMGR", {"BDCODEMP", "BDCHAVE", "BDCHAVEVENDAS"}},
      {"TOKA_BASE_TCADMAQMRCMGR", {"BDCODEMP", "BDORDEMMAQ"}},
      {"TOKA_BASE_TCADINFCOMMGR", {"BDORDEMINFCOM"}},
      {"TOKA_EMP_TMOVSAIINFCOMMGR", {"BDCODEMP", "BDCHAVE", "BDORDEMIC"}},
  };
  return w;
}

const TLigacaoDetalhe* Procura(const TLigacaoDetalhe* prIni, const TLigacaoDetalhe* prFim, const std::string& prGrupo,
                               std::string_view prClasse) {
  for (const auto* l = prIni; l != prFim; ++l)
    if (prGrupo == l->Grupo && SameText(prClasse, l->Classe)) return l;
  return nullptr;
}

}  // namespace uImportacao_Padrao_TreeView_YK_

// ---- review screen ----------------------------------------------------------------------------

void TfrImportacao_Padrao_TreeView_YK::OnAntesImportar() {
  TfrImportacao_Padrao_TreeView_KVT::OnAntesImportar();
  if (Util()) Util()->SetEditCodEmp(CodEmp());
}

// ---- review screen with detail rows ---------------------------------------------------------

TfrImportacao_Padrao_Itens_TreeView_YK::~TfrImportacao_Padrao_Itens_TreeView_YK() { FreeAndNil(FAcoes); }

void TfrImportacao_Padrao_Itens_TreeView_YK::FormCreate(TComponent* prSender) {
  TfrImportacao_Padrao_Itens_TreeView_KVT::FormCreate(prSender);
  if (FAcoes == nullptr) FAcoes = TOKA_BASE_TACOESINCONSMGR::CreateMgr(nullptr, false);
}

void TfrImportacao_Padrao_Itens_TreeView_YK::OnAntesImportar() {
  TfrImportacao_Padrao_Itens_TreeView_KVT::OnAntesImportar();
  if (Util()) Util()->SetEditCodEmp(CodEmp());
}

void TfrImportacao_Padrao_Itens_TreeView_YK::AfterListaObj() {
  TfrImportacao_Padrao_Itens_TreeView_KVT::AfterListaObj();
  if (Util() && CodEmp()) Util()->SetCodEmp(CodEmp()->GetCodigo());
}

void TfrImportacao_Padrao_Itens_TreeView_YK::AtualizaDadosHugeFile() {
  DesligaDetalhe();
  TfrImportacao_Padrao_Itens_TreeView_KVT::AtualizaDadosHugeFile();
}

std::string TfrImportacao_Padrao_Itens_TreeView_YK::GetIndexFieldNames(const TNoGrupoImportacao& prNo) {
  if (prNo.DAO && prNo.Text == uImportacao_Padrao_TreeView_YK_::cProdutos) return "BDNUMDOC;BDDESCPROD";
  return TfrImportacao_Padrao_Itens_TreeView_KVT::GetIndexFieldNames(prNo);
}

void TfrImportacao_Padrao_Itens_TreeView_YK::DefineMasterSource() {
  using namespace uImportacao_Padrao_TreeView_YK_;
  const TNoGrupoImportacao* wNo = NoSelecionado();
  if (FDAODetalhe == nullptr || wNo == nullptr) {
    TfrImportacao_Padrao_Itens_TreeView_KVT::DefineMasterSource();
    return;
  }
  const std::string_view wClasse = FDAODetalhe->ClassName();
  if (const auto* l = Procura(std::begin(cLigacoes), std::end(cLigacoes), wNo->Text, wClasse)) {
    LigaDetalhe("BDCODEMP;BDCHAVE", l->IndexFields);
  } else if (wNo->Text == cProdutos && pnGridItens->Visible()) {
    LigaDetalhe(cProdutosMaster, cProdutosIndex);
  } else if (const auto* t = Procura(std::begin(cLigacoesTelConv), std::end(cLigacoesTelConv), wNo->Text, wClasse)) {
    LigaDetalhe("BDCODEMP;BDCHAVE", t->IndexFields);
  } else {
    TfrImportacao_Padrao_Itens_TreeView_KVT::DefineMasterSource();
  }
}

std::vector<std::string> TfrImportacao_Padrao_Itens_TreeView_YK::GetPKClientIntegracao(TDAOFactory* prDAO) {
  if (prDAO) {
    const std::string wClasse = UpperCase(prDAO->ClassName());
    for (const auto& c : uImportacao_Padrao_TreeView_YK_::ChavesStaged())
      if (wClasse == c.Classe) return c.Campos;
  }
  return TfrImportacao_Padrao_Itens_TreeView_KVT::GetPKClientIntegracao(prDAO);
}

int TfrImportacao_Padrao_Itens_TreeView_YK::PlanoAcoesEmpresa() {
  const int wCodEmp = CodEmp() ? CodEmp()->GetCodigo() : 0;
  if (wCodEmp <= 0) return 0;
  TSQLMGR* wSQL = getSQLMgr_do_Pool();
  try {
    TTextoSQL w("select BDCODPLANOINCONS from TEMPRESAS where BDCODEMP = ");
    w << wCodEmp;
    wSQL->CommandText(w.Texto(), eaOpen);
    const int wPlano = wSQL->IsEmpty() ? 0 : wSQL->CampoInteiro("BDCODPLANOINCONS");
    devolveSQLMgr_Pool(wSQL);
    return wPlano;
  } catch (...) {
    devolveSQLMgr_Pool(wSQL);
    throw;
  }
}

void TfrImportacao_Padrao_Itens_TreeView_YK::spImportacaoClick() {
  if (FAcoes) {
    FAcoes->SetDAOAcoesInconsistenciaExistentes(PlanoAcoesEmpresa());
    FAcoes->SetConfiguracaoAcoesInconsistenciasCad(GetListaObj(), true);
  }
  TfrImportacao_Padrao_Itens_TreeView_KVT::spImportacaoClick();
}

void TfrImportacao_Padrao_Itens_TreeView_YK::EsperaFecharTela() { OnTimer(); }

void TfrImportacao_Padrao_Itens_TreeView_YK::OnTimer() { RetomaFocoSemSaida(this); }

}  // namespace escrita
