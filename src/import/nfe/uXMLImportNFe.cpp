#include "import/nfe/uXMLImportNFe.h"

#include "entries/headers/uLancamentoServicoDB.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/uClasses_YK.h"
#include "core/uOKA_BASE_TVINCMODESPDBMGR.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/nfe/uConferenciaLeiauteNFe.h"
#include "import/nfe/uCarregaDadosC113NFE.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/uEditData.h"

namespace escrita {

namespace uXMLImportNFe_ {

// Tags whose whole name (not a prefix) is compared with the group column of the element table.
constexpr const char* C_CAMPOS_EXCECAO[] = {"PISST",     "COFINSST", "INDSOMAPISST", "INDSOMACOFINSST", "PALIQEFET",
                                            "VDEVTRIB",  "VTRIBOP",  "VDIF",         "PDIF"};

// The same tag below the municipal IBS, the state IBS and the CBS group: the group two levels up
// decides the field.
constexpr TCampoExcecaoGetPai C_CAMPOS_EXCECAO_GETPAI[] = {
    {"BDIBS_MUN_ALIQ_MUNICIP", "PALIQEFET", "GIBSMUN"}, {"BDIBS_MUN_REDUCAO", "PREDALIQ", "GIBSMUN"},
    {"BDIBS_MUN_ALIQ_DIF", "PDIF", "GIBSMUN"},          {"BDIBS_MUN_VALOR_DIF", "VDIF", "GIBSMUN"},
    {"BDIBS_MUN_VALOR_MUNICIP", "VTRIBOP", "GIBSMUN"},  {"BDIBS_MUN_VALOR_DEVOL", "VDEVTRIB", "GIBSMUN"},
    {"BDIBS_UF_ALIQ_UF", "PALIQEFET", "GIBSUF"},        {"BDIBS_UF_REDUCAO", "PREDALIQ", "GIBSUF"},
    {"BDIBS_UF_ALIQ_DIF", "PDIF", "GIBSUF"},            {"BDIBS_UF_VALOR_DIF", "VDIF", "GIBSUF"},
    {"BDIBS_UF_VALOR_UF", "VTRIBOP", "GIBSUF"},         {"BDIBS_UF_VALOR_DEVOL", "VDEVTRIB", "GIBSUF"},
    {"BDIBS_CBS_ALIQ_CBS", "PALIQEFET", "GCBS"},        {"BDIBS_CBS_REDUCAO", "PREDALIQ", "GCBS"},
    {"BDIBS_CBS_ALIQ_DIF", "PDIF", "GCBS"},             {"BDIBS_CBS_VALOR_DIF", "VDIF", "GCBS"},
    {"BDIBS_CBS_VALOR_CBS", "VTRIBOP", "GCBS"},         {"BDIBS_CBS_VALOR_DEVOL", "VDEVTRIB", "GCBS"},
};

// Currency columns of the totals dataset, in order.
constexpr const char* C_COLUNAS_TOTAIS[] = {"bdVLRSEGURO", "bdVLRDESPESAS", "bdVLRDESCNF",   "bdVLRTOTALNF",
                                            "bdVLRFRETENF", "bdVLRSEGURONF", "bdVLRSTNF",    "bdVLRFCPSTNF",
                                            "bdVLRFCPNF",   "BDIBS_MONO_VALOR"};

bool TextoVerdadeiro(const Variant& prValor) {
  return !prValor.IsNull() && UpperCase(Trim(prValor.AsString())) == "TRUE";
}

// The portal namespace of a note root.
std::string NamespaceDaRaiz(const std::string& prTagUpper) {
  if (prTagUpper == "INFNF3E") return "http://www.portalfiscal.inf.br/nf3e";
  if (prTagUpper == "INFNFCOM") return "http://www.portalfiscal.inf.br/nfcom";
  return "http://www.portalfiscal.inf.br/nfe";
}

// The first element (in document order, the root included, names compared ignoring case) of each
// name a file is recognised by, all found in one walk; another name is asked of the document. The
// same walk finds the first element of each of the note's group names (prGrupos), for the note root
// the file turns out to have.
class TPrimeirosElementos {
public:
  static constexpr size_t cMaxGrupos = 16;
  TPrimeirosElementos(TXMLX_Node* prRaiz, std::span<const std::string_view> prGrupos) {
    if (!prRaiz || prGrupos.size() > cMaxGrupos) return;
    std::array<std::string_view, std::size(cNomes) + cMaxGrupos> wNomes{};
    std::copy(std::begin(cNomes), std::end(cNomes), wNomes.begin());
    std::copy(prGrupos.begin(), prGrupos.end(), wNomes.begin() + std::size(cNomes));
    FQtdGrupos = prGrupos.size();
    const size_t wQtd = std::size(cNomes) + FQtdGrupos;
    prRaiz->GetFirstNodesByNames(std::span(wNomes.data(), wQtd), std::span(FAchados.data(), wQtd));
    for (size_t i = 0; i < wQtd; ++i)
      if (SameText(prRaiz->FTagName, wNomes[i])) FAchados[i] = prRaiz;
    FGruposLidos = true;
  }
  TXMLX_Node* De(std::string_view prNome, const TXMLX_Doc& prDoc) const {
    for (size_t i = 0; i < std::size(cNomes); ++i)
      if (prNome == cNomes[i]) return FAchados[i];
    const auto l = prDoc.GetListNodes(prNome);
    return l.empty() ? nullptr : l.front();
  }
  // The first element of each group name below prNoRaiz, as a walk of prNoRaiz alone would find it:
  // the document's first of a name is that when it lies below prNoRaiz, and none in the document is
  // none below it. False (prGrupos untouched) when a first one lies elsewhere: that name may have
  // another below prNoRaiz, which only its walk finds.
  bool GruposAbaixoDe(const TXMLX_Node* prNoRaiz, std::span<TXMLX_Node*> prGrupos) const {
    if (!FGruposLidos || !prNoRaiz || prGrupos.size() != FQtdGrupos) return false;
    for (size_t i = 0; i < FQtdGrupos; ++i) {
      const TXMLX_Node* n = FAchados[std::size(cNomes) + i];
      if (!n) continue;
      const TXMLX_Node* p = n->FParentNode;
      while (p && p != prNoRaiz) p = p->FParentNode;
      if (!p) return false;
    }
    std::copy_n(FAchados.begin() + std::size(cNomes), FQtdGrupos, prGrupos.begin());
    return true;
  }

private:
  static constexpr std::string_view cNomes[] = {
      "avulsa",      "protNFe", "retInutNFe", "evento",  "procCancNFe", "procEventoNFe", "retEventoNFCom", "procInutNFe", "inutNFe",
      "retEvento",   "infNF3e", "gSub",       "infNFe",  "infNFCom",    "ide",           "NFeProc",        "infEvento"};
  std::array<TXMLX_Node*, std::size(cNomes) + cMaxGrupos> FAchados{};
  size_t FQtdGrupos = 0;
  bool FGruposLidos = false;
};

}  // namespace uXMLImportNFe_

using namespace uXMLImportNFe_;

TXMLImportNFe::TXMLImportNFe(TComponent* prOwner)
    : TXMLXImport(prOwner), FEditDataIni(new TEditData(this)), FEditDataFin(new TEditData(this)) {}

TXMLImportNFe::~TXMLImportNFe() {
  LiberaInfComplementares();
  LiberaDAO();
  delete FCDSProdutos;
  delete FCDSTotais;
  delete FCdsNotaCancelada;
  FCDSProdutos = FCDSTotais = FCdsNotaCancelada = nullptr;
  FAcoesInconsistencia = nullptr;
}

TDateTime TXMLImportNFe::GetDataIniPeriodo() const { return FEditDataIni ? FEditDataIni->GetData() : TDateTime(); }

TDateTime TXMLImportNFe::GetDataFimPeriodo() const { return FEditDataFin ? FEditDataFin->GetData() : TDateTime(); }

void TXMLImportNFe::SetModelo(TTipoDocumentoXML prModelo) {
  FModelo = prModelo;
  FIsNFCe = prModelo == tdNFCe;
}

std::vector<TDAOFactory*> TXMLImportNFe::GetListaDAOImportacao() {
  std::vector<TDAOFactory*> r;
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{TerceiroDAO, UnidadeMedidaDAO, ProdutoDAO, LancamentoEntradaDAO, LancamentoSaidaDAO,
                                                            LancamentoInutDAO, LancamentoServicoDAO})
    if (d) r.push_back(d);
  return r;
}

// ---- nested IBS/CBS groups ------------------------------------------------------------------------

bool TXMLImportNFe::isCampoExcecao(const std::string& prTag) {
  const std::string t = UpperCase(prTag);
  for (const char* c : C_CAMPOS_EXCECAO)
    if (t == c) return true;
  return false;
}

bool TXMLImportNFe::VerificaExcecoesGetPai(const std::string& prTag) {
  const std::string t = UpperCase(prTag);
  for (const auto& r : C_CAMPOS_EXCECAO_GETPAI)
    if (t == r.Tag) return true;
  return false;
}

void TXMLImportNFe::GetTagPai(const TXMLX_Node* prAvo, const TXMLX_Node* prPai, const std::string& prTag) {
  if (!prAvo || !prPai || !FCDSProdutos || !FCDSProdutos->EmInsercao()) return;
  const std::string wGrupo = prAvo->TagNameUpper(), wTag = UpperCase(prTag);
  for (const auto& r : C_CAMPOS_EXCECAO_GETPAI) {
    if (wGrupo != r.Grupo || wTag != r.Tag) continue;
    if (!FCDSProdutos->TemCampo(r.Campo)) return;
    FCDSProdutos->SetValue(r.Campo, Variant(prPai->GetNodeValueByName_Num(prTag)));
    return;
  }
}

void TXMLImportNFe::LimpaCDS(TClientDataSet* prCDS) {
  if (prCDS && prCDS->Active()) prCDS->EmptyDataSet();
}

void TXMLImportNFe::CriaDataSets() {
  CriaCDSProduto();
  delete FCDSTotais;
  FCDSTotais = new TClientDataSet(nullptr);
  for (const char* c : C_COLUNAS_TOTAIS) FCDSTotais->AddFieldDef(c, ftCurrency);
  FCDSTotais->CreateDataSet();
}

// ---- managers --------------------------------------------------------------------------------------

void TXMLImportNFe::LiberaDAO() {
  // Writers first (they point at the managers), then managers, children before their owners.
  FCriadosSped.clear();
  for (auto it = FCriados.rbegin(); it != FCriados.rend(); ++it) delete *it;
  FCriados.clear();
  LancamentoEntradaDAO = LancamentoEntradaCancDAO = nullptr;
  LancamentoSaidaDAO = LancamentoSaidaCancDAO = LancamentoInutDAO = nullptr;
  MovParEntDAO = nullptr;
  MovParSaiDAO = nullptr;
  TerceiroDAO = nullptr;
  Terceiro_RefDAO = nullptr;
  ParGerDAO = nullptr;
  ImpCadTerceiros = nullptr;
  ImportacaoLancamentoEntrada = nullptr;
  LancamentoItemEntradaDAO = nullptr;
  LancamentoItemSaidaDAO = nullptr;
  NaturezaDAO = nullptr;
  ProdutoDAO = UnidadeMedidaDAO = nullptr;
  ImpCadProdutos = nullptr;
  ImportacaoItemEntrada = nullptr;
  ImportacaoItemSaida = nullptr;
  ImportacaoMovProEnt = nullptr;
  ImportacaoMovProSai = nullptr;
  ImportacaoLancamentoSaida = nullptr;
  VincModEspDAO = nullptr;
  C100EntDAO = nullptr;
  C100SaiDAO = nullptr;
  InfComEntDAO = nullptr;
  InfComSaiDAO = nullptr;
  OpImpEntDAO = nullptr;
  FunRuralEntDAO = nullptr;
  ImportacaoC100Ent = nullptr;
  ImportacaoC100Sai = nullptr;
  ImportacaoC113Ent = nullptr;
  ImportacaoC113Sai = nullptr;
  ImportacaoC120 = nullptr;
  ImportacaoFunRural = nullptr;
  LancamentoServicoDAO = nullptr;
  LancamentoItemServicoDAO = nullptr;
  ImportacaoLancamentoServico = nullptr;
  ImportacaoItemServico = nullptr;
  FVinculosServicoEnt = FVinculosServicoSai = nullptr;
  C195EntDAO = C595EntDAO = nullptr;
  C195SaiDAO = C595SaiDAO = nullptr;
  ImportacaoC195 = nullptr;
  ImportacaoC197 = nullptr;
}

void TXMLImportNFe::ExecutaSqlAuxiliares() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  FCNPJEmpresa.clear();
  FIEEmpresa.clear();
  FUFEmpresa.clear();
  FEmpresaSpedNormal = FLancaParcelaAuto = FManterParcelas = false;
  TTextoSQL w(
      "SELECT E.BDCNPJEMP, E.BDIEEMP, UF.BDSIGLAUF, E.BDCODCONFICMSSPED, E.BDCODENQFED, E.BDLANCAPARCELAAUTO, "
      "E.BDMANTERPARCELAS FROM TEMPRESAS E LEFT OUTER JOIN TUF UF ON UF.BDCODUF = E.BDCODUF WHERE E.BDCODEMP = ");
  w << FCodEmp;
  const auto l = c.ConsultaSQL(w.Texto());
  if (!l.empty()) {
    // As the company's documents are compared: without punctuation, the letters of a CNPJ of
    // letters and digits kept (its digits alone would be those of another company too).
    FCNPJEmpresa = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(l[0][0].AsStringDef());
    FIEEmpresa = Trim(l[0][1].AsStringDef());
    FUFEmpresa = UpperCase(Trim(l[0][2].AsStringDef()));
    const int wConf = l[0][3].IsNull() ? 0 : l[0][3].AsInteger();
    const int wEnq = l[0][4].IsNull() ? 0 : l[0][4].AsInteger();
    FEmpresaSpedNormal = wConf >= 1 && (FUFEmpresa == "MG" || FUFEmpresa == "RJ" || FUFEmpresa == "SC") && wEnq == 3;
    FLancaParcelaAuto = TextoVerdadeiro(l[0][5]);
    FManterParcelas = TextoVerdadeiro(l[0][6]);
  }
  // The general parameters' switches read by the run (none without their row).
  const auto p = c.ConsultaSQL("SELECT BDNAOIMPORTAAVULSA, BDIMPORTANFCE FROM TPARGER");
  FNaoImportaAvulsa = !p.empty() && TextoVerdadeiro(p[0][0]);
  FImportaNfce = !p.empty() && TextoVerdadeiro(p[0][1]);
  FImportarSaidaTer = false;
  if (FAcoesInconsistencia && FAcoesInconsistencia->Active() && FAcoesInconsistencia->RecordCount() > 0) {
    TField* f = FAcoesInconsistencia->FindField("BDIMPORTARSAIDATER");
    FImportarSaidaTer = f && UpperCase(Trim(f->AsString())) == "TRUE";
  }
  CriaConsultasAuxiliares();
  FOpcoesLinhasLidas = false;
  FOrdensCBENEF.clear();
}

void TXMLImportNFe::CriaDAO() {
  LiberaDAO();
  const bool wPulvo = FTipoImportacaoAutomatica == tiaPulvo;
  auto wGuarda = [this](auto* prObjeto) {
    FCriados.push_back(prObjeto);
    return prObjeto;
  };
  // Participants, staged until the review; their per-reference rows below them.
  TerceiroDAO = wGuarda(CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", true, true, false, "", "tbTerceiro")));
  TerceiroDAO->CommandText("select * from TTERCEIRO");
  Terceiro_RefDAO = TTERCEIRO_REFMGR::CreateMgr(TerceiroDAO, true, true);
  TerceiroDAO->AddAggregateDAO(Terceiro_RefDAO);
  Terceiro_RefDAO->SetMasterFields("BDCODTER");
  ParGerDAO = wGuarda(TTPARGERMGR::CreateMgr(this));
  VincModEspDAO = wGuarda(TOKA_BASE_TVINCMODESPMGR::CreateMgr(this, false));
  VincModEspDAO->GetConsulta();
  ImpCadTerceiros = wGuarda(new TImportacaoCadTerceiros(this));
  ImpCadTerceiros->FDAOTerceiro = TerceiroDAO;
  ImpCadTerceiros->FDAOTerceiro_Ref = Terceiro_RefDAO;
  ImpCadTerceiros->FAvisaCorte = [this](const std::string& m) { Atencao(m, false, std::to_string(FIDPulvo), true, false); };

  // Entries: import mode on the physical table; lock window from the screen's dates.
  LancamentoEntradaDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  LancamentoEntradaDAO->SetImportacaoPulvoKVT(wPulvo);
  LancamentoEntradaDAO->SetIsPulvoKVT(wPulvo);
  {
    TDateTime wIni = GetDataIniPeriodo();
    if (FDataRefEnt.Value > 0 && wIni.Value > FDataRefEnt.Value) wIni = FDataRefEnt;
    LancamentoEntradaDAO->SetDataIniBloqueio(wIni);
    LancamentoEntradaDAO->SetDataFimBloqueio(GetDataFimPeriodo());
  }
  LancamentoEntradaCancDAO = wGuarda(TLancamentoEntradaMGR::CreateMgr(this, true, true, false));
  LancamentoEntradaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada cancelados");

  // Exits: the run's import session, flushed in packets of 2500.
  LancamentoSaidaDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  LancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(2500);
  LancamentoSaidaDAO->SetImportacaoPulvoKVT(wPulvo);
  LancamentoSaidaDAO->SetIsPulvoKVT(wPulvo);
  LancamentoSaidaCancDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  LancamentoSaidaCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída cancelados");
  // The cancelled exits only carry the run's cancellations: the review never writes them.
  LancamentoSaidaCancDAO->FGravarImportacaoTmpNaBase = false;
  LancamentoEntradaDAO->SetSessaoCanc(LancamentoSaidaCancDAO->GetSessaoImp());
  LancamentoInutDAO = wGuarda(TLancamentoSaidaMGR::CreateMgr(this, true, true, true));
  LancamentoInutDAO->SetDescricaoTreeViewImportacao("Lançamentos inutilizados");

  // The run's cancellations and voided ranges.
  delete FCdsNotaCancelada;
  FCdsNotaCancelada = new TClientDataSet(nullptr);
  FCdsNotaCancelada->AddFieldDef("BDSESSAO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdCHAVENFE", ftString, 100);
  FCdsNotaCancelada->AddFieldDef("bdDATACANC", ftDateTime);
  FCdsNotaCancelada->AddFieldDef("bdNOMEARQUIVO", ftString, 255);
  FCdsNotaCancelada->AddFieldDef("bdMODELO", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdSERIE", ftString, 6);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCINI", ftInteger);
  FCdsNotaCancelada->AddFieldDef("bdNUMDOCFIM", ftInteger);
  FCdsNotaCancelada->AddFieldDef("BDIDPULVO", ftInteger);
  FCdsNotaCancelada->CreateDataSet();

  // Installments: entries in import mode, exits in the session.
  MovParEntDAO = TMovParEntMGR::CreateMgr(LancamentoEntradaDAO, true, false, true);
  LancamentoEntradaDAO->AddAggregateDAO(MovParEntDAO);
  MovParSaiDAO = TMovParSaiMGR::CreateMgr(LancamentoSaidaDAO, true, false, true, true);
  LancamentoSaidaDAO->AddAggregateDAO(MovParSaiDAO);

  // Header writers.
  ImportacaoLancamentoEntrada = wGuarda(new TImportacaoLancamentoEntrada(this));
  ImportacaoLancamentoEntrada->SetDAOLancamento(LancamentoEntradaDAO);
  ImportacaoLancamentoEntrada->SetDAOTerceiro(TerceiroDAO);
  ImportacaoLancamentoEntrada->SetDAOMovPar(MovParEntDAO);
  ImportacaoLancamentoEntrada->SetInconsistencias(GetInconsistenciasKVT());
  ImportacaoLancamentoSaida = wGuarda(new TImportacaoLancamentoSaida(this));
  ImportacaoLancamentoSaida->SetDAOLancamento(LancamentoSaidaDAO);
  ImportacaoLancamentoSaida->SetDAOTerceiro(TerceiroDAO);
  ImportacaoLancamentoSaida->SetDAOMovPar(MovParSaiDAO);
  ImportacaoLancamentoSaida->SetInconsistencias(GetInconsistenciasKVT());

  // Items and product lines under the entry headers, the natures the item writer reads.
  LancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(LancamentoEntradaDAO, true, true);
  LancamentoEntradaDAO->AddAggregateDAO(LancamentoItemEntradaDAO);
  NaturezaDAO = wGuarda(TNaturezaOperacaoMGR::CreateMGR(this, false));
  NaturezaDAO->CommandText("select * from OKA_BASE_TNATOP");
  LancamentoItemEntradaDAO->SetDAONaturezaOperacao(NaturezaDAO);

  // The product registry holds only the products looked up; units as the registry needs them.
  ProdutoDAO = wGuarda(
      CriaMgrTabela<TCADPRO_VINCMGR>(this, LigacaoTabela("TCADPRO_VINC", true, true, false, "", "TBTCADPRO_VINC")));
  ProdutoDAO->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
  UnidadeMedidaDAO = wGuarda(CriaMgrTabela<TDAOFactory>(this, LigacaoTabela("TUNIDADEMEDIDA", true, true)));
  UnidadeMedidaDAO->CommandText("select * from TUNIDADEMEDIDA");
  ImpCadProdutos = wGuarda(new TImportacaoCadProdutos(this));
  ImpCadProdutos->SetDAOProduto(ProdutoDAO);
  ImpCadProdutos->SetDAOUnidadeMedida(UnidadeMedidaDAO);
  ImpCadProdutos->SetDAOTerceiro(TerceiroDAO);
  ImpCadProdutos->FAvisaCorte = [this](const std::string& m) { Atencao(m, false, std::to_string(FIDPulvo), true, false); };
  ImpCadProdutos->SetInconsistencias(GetInconsistenciasKVT());

  // Item writer and product-line writer of entries.
  ImportacaoItemEntrada = wGuarda(new TImportacaoItemLancamentoEntrada(this));
  ImportacaoItemEntrada->SetDAOItem(LancamentoItemEntradaDAO);
  ImportacaoItemEntrada->SetDAOLancPadrao(LancamentoEntradaDAO);
  auto wProdutos = [](TLancamentoItemPadraoMGR* prItem) {
    return dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(prItem->GetDaoAgregado("TOKA_EMP_TMOVPROPADRAOMGR"));
  };
  ImportacaoMovProEnt = wGuarda(new TImportacaoMovProEnt(this));
  ImportacaoMovProEnt->SetDAOMovProd(wProdutos(LancamentoItemEntradaDAO));
  ImportacaoMovProEnt->SetImportacaoItemPadrao(ImportacaoItemEntrada);
  ImportacaoMovProEnt->SetDAOUnidadeMedida(nullptr);
  // Items and product lines of exits: kept in the run's session with their headers (flushed with
  // them, copied by the session's commit).
  LancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(LancamentoSaidaDAO, true, true, true);
  LancamentoSaidaDAO->AddAggregateDAO(LancamentoItemSaidaDAO);
  LancamentoItemSaidaDAO->SetDAONaturezaOperacao(NaturezaDAO);
  // Both opened on their import structures over the session tables: the writers read and set the
  // working columns (only the tables' columns are written).
  LancamentoItemSaidaDAO->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
  if (TDAOFactory* p = LancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"))
    p->CommandText(TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao());
  {
    // Every session table under the items takes the headers' session.
    std::function<void(TComponent*)> wSessao = [&](TComponent* prDono) {
      if (auto* d = dynamic_cast<TDAOFactory*>(prDono); d && d->GetHugeFileForTpIntegracao())
        d->SetSessaoImp(LancamentoSaidaDAO->GetSessaoImp());
      for (int k = 0; k < prDono->ComponentCount(); ++k) wSessao(prDono->Components(k));
    };
    wSessao(LancamentoItemSaidaDAO);
  }
  ImportacaoItemSaida = wGuarda(new TImportacaoItemLancamentoSaida(this));
  ImportacaoItemSaida->SetDAOItem(LancamentoItemSaidaDAO);
  ImportacaoItemSaida->SetDAOLancPadrao(LancamentoSaidaDAO);
  ImportacaoMovProSai = wGuarda(new TImportacaoMovProSai(this));
  ImportacaoMovProSai->SetDAOMovProd(wProdutos(LancamentoItemSaidaDAO));
  ImportacaoMovProSai->SetImportacaoItemPadrao(ImportacaoItemSaida);
  ImportacaoMovProSai->SetDAOUnidadeMedida(nullptr);
  // Whether relieved ICMS goes into the note's discount is each side's writer's decision.
  FLevaICMSDesoneradoEnt = ImportacaoMovProEnt->SetLevaICMSDesoneradoNoDesconto(topEntrada, FAcoesInconsistencia, -1);
  FLevaICMSDesoneradoSai = ImportacaoMovProSai->SetLevaICMSDesoneradoNoDesconto(topSaida, FAcoesInconsistencia, -1);

  // Action plans, observations and IBS/CBS of the notes.
  CriaDAOComplementos();
  // SPED complements of the notes.
  CriaDAOSped();
  // Electricity and communication notes.
  CriaDAOEnergiaComunicacao();
  // Service entries of the service lines of conjugated notes.
  CriaDAOServicos();
  // Observations and adjustments of the notes.
  CriaDAOObservacoes();
  // IBS/CBS rows of the sides kept without product lines.
  CriaDAOIBSCBS();
  // Medicine batches and C177 rows of the product lines.
  CriaDAOC17x();
  // PIS/COFINS adjustments of returns.
  CriaDAOAjustesM220620();
  // Entries of an unattended run: staged in the run's session once every child is in place.
  if (FEntradasNaSessao && !FIncentivosPE) LancamentoEntradaDAO->ConfiguraSessao(cPacoteEntradas);
}

// ---- batches ---------------------------------------------------------------------------------------

void TXMLImportNFe::CheckWriteLancamentoSaida(bool prForce, bool prDepoisCabecalho) {
  ++FContSaidas;
  if (!LancamentoSaidaDAO) return;
  if (!prForce && !(prDepoisCabecalho && FContSaidas >= LancamentoSaidaDAO->GetPacketRecords())) return;
  AddLogProcesso("Checkwrite Saídas");
  FContSaidas = 0;
  // The descendants kept in the session (installments, items, their product lines ...), deepest
  // first, the C510/D510 rows of the product lines, then the headers: one unit of work (a header the
  // database refuses leaves nothing of its packet in the session, every row still pending), then
  // all are dropped.
  std::vector<TDAOFactory*> wPacote = sessao_documentos::DescendentesNaSessao(LancamentoSaidaDAO);
  for (TDAOFactory* f : ItensEnergiaComunicacaoNaSessao()) wPacote.push_back(f);
  wPacote.push_back(LancamentoSaidaDAO);
  TDAOFactory::CommitRetanningJuntos(wPacote);
  for (TDAOFactory* f : wPacote) f->pLimparDao();
}

void TXMLImportNFe::CheckWrite() {
  CheckWriteLancamentoSaida(true, false);
  CheckWriteLancamentoEntrada(true);
}

bool TXMLImportNFe::GetEntradasNaSessao() const {
  return LancamentoEntradaDAO && LancamentoEntradaDAO->GetHugeFileForTpIntegracao();
}

void TXMLImportNFe::CheckWriteLancamentoEntrada(bool prForce) {
  if (!GetEntradasNaSessao()) return;
  if (!prForce && LancamentoEntradaDAO->RecordCount() < LancamentoEntradaDAO->GetPacketRecords()) return;
  AddLogProcesso("Checkwrite Entradas");
  // The notes of the packet are whole (the next header has not started): their checks, then the flush.
  LancamentoEntradaDAO->DescarregaSessao(GetInconsistenciasKVT());
}

// ---- capture-service log ----------------------------------------------------------------------------

std::string TXMLImportNFe::GetArquivoLogPulvo() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT" / "LogImportacaoDoc.txt").string();
}

std::string TXMLImportNFe::GetMarcadorLogPulvo() {
  return (std::filesystem::path(TAmbiente::GetPastaDados()) / "PulvoKVT" / "AtivaLog.kvt").string();
}

void TXMLImportNFe::AddLogPulvo(const std::string& prTexto) {
  if (FSomenteLeitura || (FTipoImportacaoAutomatica != tiaPulvo && FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente))
    return;
  std::error_code e;
  if (!std::filesystem::exists(GetMarcadorLogPulvo(), e)) return;
  if (!FLogPulvo) {
    // The file grows from run to run: its lines come first.
    FLogPulvo = std::make_unique<std::vector<std::string>>();
    std::ifstream i(GetArquivoLogPulvo());
    for (std::string l; std::getline(i, l);) FLogPulvo->push_back(l);
  }
  FLogPulvo->push_back(FormatDateTime("dd/mm/yyyy hh:nn:ss", Now()) + ": " + prTexto);
}

void TXMLImportNFe::GravaLogPulvo() {
  if (!FLogPulvo) return;
  std::unique_ptr<std::vector<std::string>> wLinhas = std::move(FLogPulvo);
  if (wLinhas->size() > cLinhasLogPulvo) wLinhas->erase(wLinhas->begin(), wLinhas->end() - cLinhasLogPulvo);
  std::string wTexto;
  for (const auto& l : *wLinhas) wTexto += l + "\n";
  // Readable by its owner only: the log names the company's documents.
  const int f = ::open(GetArquivoLogPulvo().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (f < 0) return;
  ::fchmod(f, 0600);
  size_t wFeito = 0;
  while (wFeito < wTexto.size()) {
    const ssize_t n = ::write(f, wTexto.data() + wFeito, wTexto.size() - wFeito);
    if (n <= 0) break;
    wFeito += static_cast<size_t>(n);
  }
  ::close(f);
}

// ---- run -------------------------------------------------------------------------------------------

std::string TXMLImportNFe::NomeSemPasta() const { return std::filesystem::path(FNomeArquivo).filename().string(); }

void TXMLImportNFe::Atencao(const std::string& prMensagem, bool prFlag, const std::string& prChave, bool prComArquivo,
                            bool prNaoMostrar) {
  nlohmann::json j;
  if (prComArquivo) j["Arquivo"] = FNomeArquivo;
  GetInconsistenciasKVT()->Add_Atencao(prMensagem, prFlag, prChave, prNaoMostrar ? ciNaoMostrar : ciNenhum,
                                        prComArquivo ? &j : nullptr);
}

void TXMLImportNFe::ImportaArquivos() {
  AddLogPulvo("Iniciou importação do XML (NF-e/NFC-e) na empresa " + std::to_string(FCodEmp));
  TXMLXImport::ImportaArquivos();
  TfrStatusProcesso* wStatusProprio = nullptr;
  struct TLimpeza {
    TXMLImportNFe* I;
    TfrStatusProcesso*& S;
    ~TLimpeza() {
      delete I->FCDSProdutos;
      delete I->FCDSTotais;
      I->FCDSProdutos = I->FCDSTotais = nullptr;
      if (S && I->FStatus == S) I->FStatus = nullptr;
      // The document goes with the run: no element of it may be reached afterwards.
      I->FNodeNF_InfNfe = I->FNodeNF_protNFe = I->FNodeNF_ide = I->FNodeNF_emit = I->FNodeNF_dest = nullptr;
      I->FRaizDoProtNFe = nullptr;
      I->FParticipante = nullptr;
      I->FConsultaNotaBase.reset();  // its prepared query goes with the run
      delete S;
      I->AddLogProcesso("Finalizando importação");
      I->AddLogPulvo("Finalizando importação");
      I->AddLogPulvo("-------------------");
      I->GravaLogPulvo();
    }
  } wLimpeza{this, wStatusProprio};
  if (!FStatus) {
    FStatus = wStatusProprio = TfrStatusProcesso::createStatusProcess(Owner(), tspDoubleProgressCancel);
    FStatus->setProcessCaption("Carregando arquivos XML, aguarde...");
  }
  AddLogProcesso("Iniciando processo de integração XML");
  AddLogPulvo("Iniciando processo de integração XML");
  ExecutaSqlAuxiliares();
  CriaDataSets();
  FArquivosLidos = 0;
  FContSaidas = 0;
  FListaNotas.clear();
  FNotasDaExecucao.clear();
  FEntradasSemParticipante.Esquece();
  if (FCriaNodos) {
    CriaDAO();
    AddLogProcesso("CriaDAO");
    AddLogPulvo("CriaDAO");
  }
  if (FTipoImportacaoAutomatica != tiaPulvo) FQtdNotas = static_cast<int>(FListaArquivos.size());
  AddLogPulvo("Iniciou loop com XMLs, passando de arquivo a arquivo");
  FCancelado = false;
  {
    // The next files are read while one is stored; the reading stops with the loop, however it ends.
    const TLeituraDaExecucao wLeitura(*this);
    for (size_t i = 0; i < FListaArquivos.size(); ++i)
      if (!ImportaArquivo(i)) {
        FCancelado = FStatus && FStatus->getCancel();
        break;
      }
  }
  AddLogPulvo("Finalizou loop com XMLs");
  // A cancelled run stages nothing more for the review (its facade confirms nothing).
  if (FSomenteLeitura || FCancelado) return;
  // Cancellations of the run's and the stored entries (again in the final step, with the exits').
  GetDadosNotasCanceladas();
  CheckWrite();
  LiberaXMLDoc();
  GeraParcelasAutomaticas();
  SetDadosFinais();
}

bool TXMLImportNFe::RaizNoNamespace(const TXMLX_Node* prRaiz) const {
  return prRaiz->FNamespaceURI == NamespaceDaRaiz(prRaiz->TagNameUpper());
}

bool TXMLImportNFe::ImportaArquivo(size_t prIndice) {
  const TArquivoXMLImportacao& wArq = FListaArquivos[prIndice];
  ++FArquivosLidos;
  FNomeArquivo = wArq.FCaminho;
  FNodeNF_InfNfe = FNodeNF_protNFe = FNodeNF_ide = FNodeNF_dest = nullptr;
  FRaizDoProtNFe = nullptr;
  FIDPulvo = FTipoImportacaoAutomatica == tiaPulvo ? wArq.FIDPulvo : 0;
  AddLogProcesso("FIDPulvo: " + std::to_string(FIDPulvo));
  if (FStatus && FStatus->getCancel()) return false;
  if (FStatus) {
    FStatus->setPrimaryStatusLabel("Arquivo(s): " + std::to_string(FArquivosLidos) + "  /" + std::to_string(FQtdNotas));
    if (FQtdNotas > 0) FStatus->setPrimaryStatusProgress(FArquivosLidos * 100 / FQtdNotas);
  }
  AddLogProcesso("Carregando o arquivo: " + std::to_string(prIndice));
  // What the run holds in memory before the note (taken when its rows begin): a note that fails
  // leaves none of its rows.
  bool wMarcada = false;
  try {
    // A file that cannot be opened is "not found"; one that opens and does not read is malformed.
    TXMLX_Doc* wDoc = XMLDoc();
    wDoc->SetIgnoreDecode(FTipoImportacaoAutomatica == tiaPulvo);
    if (!CarregaArquivoDaLista(prIndice)) {
      Atencao(NomeSemPasta() + ": arquivo não encontrado, verifique se o existe ou está acessível.", false, "", false,
              false);
      return true;
    }
    // The first element of each name the file is told by, found in one walk of the document.
    const TPrimeirosElementos wPrimeiros(wDoc->FNode, cGruposDaNota);
    auto wPrimeiro = [&](const char* prNome) -> TXMLX_Node* { return wPrimeiros.De(prNome, *wDoc); };
    TXMLX_Node* wEvento = nullptr;
    // Walk-in note with the option on: this file is skipped, the others are read.
    if (wPrimeiro("avulsa") && FNaoImportaAvulsa) {
      if (TXMLX_Node* p = wPrimeiro("protNFe"))
        if (TXMLX_Node* inf = PesquisaNodeDoc(p, "infProt"))
          Atencao("Nota não importada: nota fiscal avulsa " + inf->GetNodeValueByName_Str("chNFe"), false, "", true,
                  false);
      return true;
    }
    bool wCancelamentoAntigo = false;
    if (TXMLX_Node* r = wPrimeiro("retInutNFe")) {
      FNodeNF_InfNfe = r;
      // A refused request (any status but 102) writes nothing.
      if (TXMLX_Node* inf = PesquisaNodeDoc(r, "infInut"); inf && Trim(inf->GetNodeValueByName_Str("cStat")) == "102") {
        AddLogProcesso("Tag: retInutNFe");
        SetDadosNFInutilizadas(r);
      }
    } else {
      static constexpr std::pair<const char*, const char*> cEventos[] = {
          {"evento", "Tag: evento"},         {"procCancNFe", "Tag: procCancNFe"}, {"procEventoNFe", "Tag: procEventoNFe"},
          {"retEventoNFCom", "Tag: retEventoNFCom"}, {"procInutNFe", "Tag: procInutNFe"}, {"inutNFe", "Tag: inutNFe"},
          {"retEvento", "Tag: retEvento"}};
      for (const auto& [wTag, wLog] : cEventos)
        if (TXMLX_Node* n = wPrimeiro(wTag)) {
          AddLogProcesso(wLog);
          wEvento = n;
          wCancelamentoAntigo = SameText(wTag, "procCancNFe");
          ExtraiDadosNotaCancelada(n, SameText(wTag, "procInutNFe") || SameText(wTag, "inutNFe"));
          break;
        }
      if (!wEvento && wPrimeiro("infNF3e") && wPrimeiro("gSub")) {
        AddLogProcesso("Tag: gSub");
        // The substituting note cancels the one it replaces, then is read as any other.
        FNodeNF_InfNfe = wPrimeiro("infNF3e");
        ExtraiDadosNotaCancelada(wDoc->GetListNodes("gSub").front(), false);
        FNodeNF_InfNfe = nullptr;
      }
    }
    if (TXMLX_Node* p = wPrimeiro("protNFe")) {
      AddLogProcesso("Tag: protNFe");
      FNodeNF_protNFe = p;
    }
    FRaizDoProtNFe = wDoc->FNode;
    TXMLX_Node* wRaiz = nullptr;
    if (!FNodeNF_InfNfe) {
      if (TXMLX_Node* n = wPrimeiro("infNFe")) wRaiz = n;
      else if (TXMLX_Node* n3 = wPrimeiro("infNF3e")) wRaiz = n3;
      else if (TXMLX_Node* nc = wPrimeiro("infNFCom")) wRaiz = nc;
    }
    if (wRaiz && !RaizNoNamespace(wRaiz)) {
      Atencao(NomeSemPasta() + ": Não é um arquivo NFe válido.", false, "", true, false);
      return true;
    }
    // A note of the homologation environment has no fiscal value: refused whole, nothing stored.
    if (const TXMLX_Node* wIde = wRaiz ? wRaiz->GetChildByName("ide") : nullptr;
        wIde && Trim(wIde->GetNodeValueByName_Str("tpAmb")) == "2") {
      const TXMLX_Node* a = wRaiz->AttributeByName("Id");
      Atencao("Nota não importada: " + NomeSemPasta() + " é de homologação (tpAmb 2), sem valor fiscal; chave " +
                  SoNumeros(a ? a->FValue : std::string()),
              false, "", true, false);
      return true;
    }
    // A note with a value outside the layout (a CFOP that is no CFOP, a negative or unreadable
    // amount, a text beyond its size) is refused whole, before anything of it is written.
    // So is a note of the company's own whose key or total the tax authority could not have
    // authorised (another CNPJ in the key, a vNF its values do not sum to).
    if (wRaiz && SameText(wRaiz->FTagName, "infNFe"))
      if (std::string wMotivo = ValorForaDoLeiauteNFe(wRaiz);
          !wMotivo.empty() || !(wMotivo = DivergenciaNotaPropria(wRaiz, FCNPJEmpresa)).empty()) {
        const TXMLX_Node* a = wRaiz->AttributeByName("Id");
        Atencao("Nota não importada: " + NomeSemPasta() + ", " + wMotivo + "; chave " +
                    SoNumeros(a ? a->FValue : std::string()),
                false, "", true, false);
        return true;
      }
    if (wRaiz) {
      AddLogProcesso(SameText(wRaiz->FTagName, "infNFCom") ? "Tag : infNFCom" : "Tag: infNFe");
      FNodeNF_InfNfe = wRaiz;
      TDAOFactory::MarcaDocumento(this, FRetidosAntesNota, FGeracaoMarcas);
      wMarcada = !FRetidosAntesNota.empty();
      // The note's groups serve its data, its SPED complements and its observations: found in the
      // walk of the document when they lie below the note root, else in one walk of it.
      std::array<TXMLX_Node*, std::size(cGruposDaNota)> wGruposAchados{};
      const bool wAchados = wPrimeiros.GruposAbaixoDe(wRaiz, wGruposAchados);
      const TGruposDaNotaGuardados wGrupos(*this, wAchados ? std::span<TXMLX_Node* const>(wGruposAchados)
                                                            : std::span<TXMLX_Node* const>());
      SetDados();
      MarcaObservacoesGeradasNota();
      SetDadosSpedNota();
      SetDadosObservacoesNota();
      if (FTipoImportacaoAutomatica != tiaPulvo && wArq.FDados && !GetNumeroNFe().empty())
        wArq.FDados->wChaveNFE_cte = TChaveNFE::GetMask(GetNumeroNFe());
    }
    // A voiding file is read as such: it is no authorisation-only file either.
    if (!wPrimeiro("ide") && !wPrimeiro("NFeProc") && !wPrimeiro("infEvento") && !wPrimeiro("retInutNFe") &&
        !wPrimeiro("inutNFe") && !wCancelamentoAntigo)
      Atencao(NomeSemPasta() + ": é um arquivo de autorização o uso da NF-e, será ignorado!", false, "", true, false);
    if (!FNodeNF_InfNfe && !wEvento)
      Atencao(NomeSemPasta() + ": Não é um arquivo NFe válido.", false, "", true, false);
  } catch (const Exception& e) {
    nlohmann::json j;
    j["Arquivo"] = FNomeArquivo;
    // The note's rows go back out of the run, whatever failed; a later copy of it may be stored.
    const bool wDesfez = wMarcada && TDAOFactory::DesfazDesde(FRetidosAntesNota) > 0;
    std::string wChave;
    if (FNodeNF_InfNfe)
      if (const TXMLX_Node* a = FNodeNF_InfNfe->AttributeByName("Id")) wChave = TChaveNFE::DoId(a->FValue);
    if (!wChave.empty()) FNotasDaExecucao.erase(wChave);
    if (dynamic_cast<const EDatabaseError*>(&e))
      GetInconsistenciasKVT()->Add_Erro("Nota não importada: o banco de dados recusou a gravação de " + NomeSemPasta() +
                                            " (" + TextoBancoUmaLinha(e.Message()) + ")" +
                                            (wChave.empty() ? std::string() : "; chave " + wChave) +
                                            "; nada dela foi gravado.",
                                        false, "", ciNenhum, &j);
    else
      GetInconsistenciasKVT()->Add_Erro(NomeSemPasta() + ": não pode ser importado pois está num formato fora do "
                                                         "padrão! Erro: " + e.Message() +
                                            (wDesfez ? " Nada dele foi gravado." : ""),
                                        false, "", ciNenhum, &j);
  }
  return true;
}

// ---- Referenced notes completed from the portal ------------------------------------------------

TStringListChavesNFEOutrasInfo* TXMLImportNFe::GetListaChavesReferenciadas() {
  if (!FStringListChavesNFEC113) FStringListChavesNFEC113 = std::make_unique<TStringListChavesNFEOutrasInfo>();
  return FStringListChavesNFEC113.get();
}

void TXMLImportNFe::BuscarDadosC113NFE() {
  TStringListChavesNFEOutrasInfo* wChaves = FStringListChavesNFEC113.get();
  if (!wChaves || wChaves->Count() == 0) return;
  const bool wAutomatica = FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
                           FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  const TField* wPlano = FAcoesInconsistencia && !FAcoesInconsistencia->IsEmpty()
                             ? FAcoesInconsistencia->FindField("BDIMPNFEREFER")
                             : nullptr;
  bool wCaptcha = FQuebrarCaptchaManual;
  if (!IniciaBuscaDadosReferenciados(wChaves->Count(), wAutomatica, wPlano && TextoVerdadeiro(wPlano->AsVariant()),
                                     wCaptcha))
    return;
  if (wCaptcha && !FQuebrarCaptchaManual) FDigitarCaptcha = true;
  FQuebrarCaptchaManual = wCaptcha;
  if (!FFontePaginasNFe) {
    GetInconsistenciasKVT()->Add_Atencao(
        "Os dados das notas referenciadas não foram buscados: a consulta ao portal da NF-e não está disponível.", false,
        "", ciNenhum, nullptr);
    return;
  }
  TTextoSQL w("SELECT BDCODCONFICMSSPED FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmp;
  const Variant wConf = TConexaoBanco::Atual().ValorSQL(w.Texto());
  FCarregaDadosC113 = std::make_unique<TCarregaDadosC113NFE>(Owner());
  TCarregaDadosC113NFE& c = *FCarregaDadosC113;
  c.SetInconsistencias(GetInconsistenciasKVT());
  c.SetListaChaves(wChaves);
  c.SetImportacaoSped(!wConf.IsNull() && wConf.AsInt64Def() > 0);
  c.SetImportacaoC113(ImportacaoC113Ent, ImportacaoC113Sai);
  c.SetCaptchaManual(FQuebrarCaptchaManual);
  c.SetCNPJEmpresa(FCNPJEmpresa);
  c.SetIsImportacaoC113(true);
  c.SetImportacaoPulvoKVT(FTipoImportacaoAutomatica == tiaPulvo);
  c.SetFontePaginas(FFontePaginasNFe);
  c.Execute();
}

}  // namespace escrita
