#include "import/writers/uImportacaoLancamentoServicoDBMGR.h"

#include <algorithm>

#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoServicoDBMGR.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/items/uOKA_EMP_TA170.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/taxes/uOKA_EMP_TMOVSERDMED.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/writers/uOKA_BASE_TTABISSDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoServicoDBMGR_ {

struct TColunaServico {
  const char* Nome;
  char Tipo;
  int TipoBase;
  int Tamanho;
  int Posicao;
};

struct TPosicaoServico {
  const char* Nome;
  int Posicao;
};

// The positions of the common columns in the service layout.
const TPosicaoServico cPosicoesComunsServico[] = {
    {"bdCHAVE", 1},
    {"BDCODTER", 2},
    {"BDESTTER", 4},
    {"BDDATAEMISSAO", 5},
    {"BDNUMDOCINI", 6},
    {"BDNUMDOCFIM", 7},
    {"BDESPECIE", 8},
    {"BDSERIE", 9},
    {"BDVLRCONTAB", 10},
    {"BDOBS", 14},
    {"BDCONDPGTO", 18},
    {"BDDEBITO", 19},
    {"BDCREDITO", 20},
    {"BDNOMECC1", 24},
    {"BDNOMECC2", 26},
    {"BDNOMECC3", 28},
    {"BDNOMECC4", 30},
    {"BDNOMECC5", 32},
    {"BDNOMECC6", 34},
    {"BDNOMECC7", 36},
    {"BDNOMECC8", 38},
    {"BDNOMECC9", 40},
    {"BDPERCC1", 25},
    {"BDPERCC2", 27},
    {"BDPERCC3", 29},
    {"BDPERCC4", 31},
    {"BDPERCC5", 33},
    {"BDPERCC6", 35},
    {"BDPERCC7", 37},
    {"BDPERCC8", 39},
    {"BDPERCC9", 41},
    {"BDRETINSS", 42},
    {"BDMATERAIS", 51},
    {"BDSUBEMPREIT", 52},
    {"BDBASEICMS_ISS1", 53},
    {"BDBASEICMS_ISS2", 54},
    {"BDBASEICMS_ISS3", 55},
    {"BDBASEICMS_ISS4", 56},
    {"BDBASEICMS_ISS5", 57},
    {"BDBASEICMS_ISS6", 58},
    {"BDBASEICMS_ISS7", 59},
    {"BDBASEICMS_ISS8", 60},
    {"BDBASEICMS_ISS9", 61},
    {"BDALIQICMS_ISS1", 62},
    {"BDALIQICMS_ISS2", 63},
    {"BDALIQICMS_ISS3", 64},
    {"BDALIQICMS_ISS4", 65},
    {"BDALIQICMS_ISS5", 66},
    {"BDALIQICMS_ISS6", 67},
    {"BDALIQICMS_ISS7", 68},
    {"BDALIQICMS_ISS8", 69},
    {"BDALIQICMS_ISS9", 70},
    {"BDVLRICMS_ISS1", 71},
    {"BDVLRICMS_ISS2", 72},
    {"BDVLRICMS_ISS3", 73},
    {"BDVLRICMS_ISS4", 74},
    {"BDVLRICMS_ISS5", 75},
    {"BDVLRICMS_ISS6", 76},
    {"BDVLRICMS_ISS7", 77},
    {"BDVLRICMS_ISS8", 78},
    {"BDVLRICMS_ISS9", 79},
    {"BDBASEREDICMS_ISS1", 80},
    {"BDBASEREDICMS_ISS2", 81},
    {"BDBASEREDICMS_ISS3", 82},
    {"BDBASEREDICMS_ISS4", 83},
    {"BDBASEREDICMS_ISS5", 84},
    {"BDBASEREDICMS_ISS6", 85},
    {"BDBASEREDICMS_ISS7", 86},
    {"BDBASEREDICMS_ISS8", 87},
    {"BDBASEREDICMS_ISS9", 88},
    {"BDREDBCICMS_ISS1", 89},
    {"BDREDBCICMS_ISS2", 90},
    {"BDREDBCICMS_ISS3", 91},
    {"BDREDBCICMS_ISS4", 92},
    {"BDREDBCICMS_ISS5", 93},
    {"BDREDBCICMS_ISS6", 94},
    {"BDREDBCICMS_ISS7", 95},
    {"BDREDBCICMS_ISS8", 96},
    {"BDREDBCICMS_ISS9", 97},
    {"BDTIPOBS", 98},
    {"BDCODNAT", 99},
    {"BDRETPIS", 100},
    {"BDRETCOFINS", 101},
    {"BDRETCONSOC", 102},
    {"BDPISLR", 132},
    {"BDCOFINSLR", 133},
    {"BDINDICADOROBRA", 222},
    {"BDCNO", 223},
    {"BDORDEMTAB6_TPSER", 224},
    {"BDINCIDCPRB", 225},
};

// The service columns of the line layout and their positions.
const TColunaServico cColunasServico[] = {
    {"BDCODCID", 'S', 0, 8, 3},
    {"BDBASEISS", 'N', 0, 0, 11},
    {"BDALIQISS", 'N', 0, 0, 12},
    {"BDVLRISS", 'N', 0, 0, 13},
    {"BDIRBASE", 'N', 0, 0, 15},
    {"BDIRALIQ", 'N', 0, 0, 16},
    {"BDIRDEB", 'N', 0, 0, 17},
    {"BDREDBCISS", 'N', 0, 0, 21},
    {"BDISENTASISS", 'N', 0, 0, 22},
    {"BDOUTRASISS", 'N', 0, 0, 23},
    {"BDTIPALIQ", 'S', 0, 1, 43},
    {"BDTIPRECQN", 'S', 0, 1, 44},
    {"BDTIPLAN", 'S', 0, 1, 45},
    {"BDESTFOT", 'S', 0, 2, 47},
    {"BDACREDED", 'N', 0, 0, 48},
    {"BDCODMUNATVM", 'S', 0, 20, 49},
    {"BDATEMUN", 'S', 0, 5, 50},
    {"BDCST", 'I', 0, 0, 103},
    {"BDCFPS", 'S', 0, 5, 104},
    {"BDTIPOJOINV", 'S', 0, 7, 105},
    {"BDSITFLO", 'S', 0, 1, 106},
    {"BDISSRET", 'N', 0, 0, 107},
    {"BDATVSER", 'S', 0, 10, 108},
    {"BDSERINEDAM", 'S', 0, 40, 109},
    {"BDNATOPINEDAM", 'S', 0, 40, 110},
    {"BDMODINEDAM", 'S', 0, 40, 111},
    {"BDCODRECPIS", 'I', 0, 0, 112},
    {"BDCODRECCOF", 'I', 0, 0, 113},
    {"BDCODRECCS", 'I', 0, 0, 114},
    {"BDMODDOC", 'S', 0, 1, 115},
    {"BDNATOPCORUMBA", 'S', 0, 1, 116},
    {"BDINDICADOR", 'S', 0, 6, 117},
    {"BDBCRECLOCBENSMOV", 'N', 0, 0, 118},
    {"BDBCISSOUTMUNIII", 'N', 0, 0, 119},
    {"BDBCISSPROMUNIII", 'N', 0, 0, 120},
    {"BDBCRETISSIII", 'N', 0, 0, 121},
    {"BDBCISSOUTMUNIV", 'N', 0, 0, 122},
    {"BDBCISSPROMUNIV", 'N', 0, 0, 123},
    {"BDBCRETISSIV", 'N', 0, 0, 124},
    {"BDBCISSOUTMUNV", 'N', 0, 0, 125},
    {"BDBCISSPROMUNV", 'N', 0, 0, 126},
    {"BDBCRETISSV", 'N', 0, 0, 127},
    {"BDBCEXCSERCONT", 'N', 0, 0, 128},
    {"BDTPNFGISSONLINE", 'S', 0, 1, 129},
    {"BDSITDOCSER", 'S', 0, 1, 130},
    {"BDVALIDACAO", 'S', 0, 1, 131},
    {"BDNATOPSER", 'S', 0, 1, 134},
    {"BCESCSERCONTIII", 'N', 0, 0, 135},
    {"BDTIPODOCSER", 'S', 0, 2, 136},
    {"BDSITTRIB", 'S', 0, 2, 137},
    {"BDCODOBRA", 'S', 0, 20, 138},
    {"BDIDENTSER", 'S', 0, 1, 139},
    {"BDTRIBMUNICIPIO", 'S', 0, 4, 140},
    {"BDDEDUCAO", 'N', 0, 0, 141},
    {"BDRESPDMED", 'S', 0, 60, 142},
    {"BDCFPRESPDEMD", 'S', 0, 14, 143},
    {"BDBENEFDMED", 'S', 0, 60, 144},
    {"BDCPFBENEFDMED", 'S', 0, 14, 145},
    {"BDNASCBENEFDMED", 'D', 0, 0, 146},
    {"BDNUMEROAIDF", 'I', 0, 0, 147},
    {"BDANOAIDF", 'I', 0, 0, 148},
    {"BDSITUACAODOC", 'S', 0, 2, 149},
    {"BDCHAVENFSE", 'S', 0, 60, 150},
    {"BDDTEXECUCAO", 'D', 0, 0, 151},
    {"BDBASEPIS", 'N', 0, 0, 152},
    {"BDALIQPIS", 'N', 0, 0, 153},
    {"BDVLRPIS", 'N', 0, 0, 154},
    {"BDCSTPIS", 'S', 0, 2, 155},
    {"BDBASEPISIMP", 'N', 0, 0, 156},
    {"BDVLRPISIMP", 'N', 0, 0, 157},
    {"BDDTPGTOPISIMP", 'D', 0, 0, 158},
    {"BDBASECOFINS", 'N', 0, 0, 159},
    {"BDALIQCOFINS", 'N', 0, 0, 160},
    {"BDVLRCOFINS", 'N', 0, 0, 161},
    {"BDCSTCOFINS", 'S', 0, 2, 162},
    {"BDBASECOFINSIMP", 'N', 0, 0, 163},
    {"BDVLRCOFINSIMP", 'N', 0, 0, 164},
    {"BDDTPGTOCOFIMP", 'D', 0, 0, 165},
    {"BDINDLOCALSERV", 'I', 0, 0, 166},
    {"BDCODBASECRED", 'S', 0, 3, 167},
    {"BDCODPRODSERV", 'S', 0, 20, 168},
    {"BDTIPONOTA", 'S', 0, 1, 169},
    {"BDTIPONOTASER", 'S', 0, 1, 169},
    {"BDCODRECIR", 'I', 0, 0, 170},
    {"BDORDEMNATOPSER", 'S', 0, 10, 172},
    {"BDORDENATVPREV", 'S', 0, 8, 189},
    {"BDMODELO", 'S', 0, 2, 227},
    {"BDVLRBASEINSS", 'N', 0, 0, 235},
    {"BDIND_ORIG_CRED", 'I', 0, 0, 236},
    {"BDNATRENDIR", 'I', 0, 0, 237},
    {"BDNATRENDPIS", 'I', 0, 0, 238},
    {"BDNATRENDCOFINS", 'I', 0, 0, 239},
    {"BDNATRENDCSLL", 'I', 0, 0, 240},
    {"BDIDCNAE", 'S', 0, 12, 241},
};


std::string MaiusculasServ(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace uImportacaoLancamentoServicoDBMGR_

using namespace uImportacaoLancamentoServicoDBMGR_;

TImportacaoLancamentoServicoMGR::TImportacaoLancamentoServicoMGR(TComponent* prOwner)
    : TImportacaoLancamentoPadraoMGR(prOwner) {}

TImportacaoLancamentoServicoMGR::~TImportacaoLancamentoServicoMGR() = default;

int TImportacaoLancamentoServicoMGR::IndOrigCredLinha(int prValor) { return prValor >= 0 ? prValor + 1 : -1; }

void TImportacaoLancamentoServicoMGR::BaseCreditoLinha(const std::string& prTexto, int prTipLan, int& prNatRec,
                                                       int& prNatBCCred) {
  prNatRec = prNatBCCred = -1;
  const std::string w = Trim(prTexto);
  if (w.empty() || w == "#") return;
  if (!ApenasDigitos(w)) {
    prNatBCCred = -1;
    return;
  }
  const int v = std::atoi(w.c_str());
  if (prTipLan == 0)
    prNatRec = v;
  else if (v > 0)
    prNatBCCred = v;
}

int TImportacaoLancamentoServicoMGR::TipLanLinha(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (!w.empty() && MaiusculasServ(w)[0] == 'E') return 0;
  return w.empty() ? 0 : 1;
}

int TImportacaoLancamentoServicoMGR::CodigoNaturezaRendimento(TConexaoBanco& prConexao, int prNatRend,
                                                              int prCodReceita, const std::string& prTrib) {
  if (prNatRend <= 0) return -1;
  // The revenue code's first four characters, padded on the left to six (the code without its
  // two-digit suffix).
  TTextoSQL s(
      " select t.bdcodnatrend, t.bdcodnatrenddesc, t.bdtrib, trim(substring(LPAD(t.bdcodreceita, 6, ' ') from 1 "
      "for 4)) as bdcodreceita from OKA_BASE_TNATREND t where t.bdcodnatrenddesc in (");
  s.Literal(std::to_string(prNatRend)) << ")";
  for (const auto& l : prConexao.ConsultaSQL(s.Texto())) {
    if (Trim(l[3].AsStringDef()) != std::to_string(prCodReceita)) continue;
    if (!prTrib.empty() && UpperCase(Trim(l[2].AsStringDef())) != prTrib) continue;
    return static_cast<int>(l[0].AsInt64Def());
  }
  return -1;
}

bool TImportacaoLancamentoServicoMGR::DaTelaServicos() const {
  return Owner() && Owner()->ClassName() == std::string("TfrFiltroImportacaoLancamentoServico");
}

void TImportacaoLancamentoServicoMGR::SetSqlAuxiliares() {
  TImportacaoLancamentoPadraoMGR::SetSqlAuxiliares();
  if (!FSqlSITNFISS) FSqlSITNFISS = TOKA_BASE_TTABSITNFISSMGR::CreateMgr(this, false);
  if (!FSqlTipoNota) FSqlTipoNota = TOKA_BASE_TTABTPNFMGR::CreateMgr(this, false);
}

int TImportacaoLancamentoServicoMGR::CidadeEmpresa() {
  if (!FLancamentoServicoDAO) return 0;
  TTextoSQL s("select e.BDCODCID from TEMPRESAS e where e.BDCODEMP = ");
  s << FCodEmp;
  const auto r = FLancamentoServicoDAO->Conexao().ConsultaSQL(s.Texto());
  return r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
}

void TImportacaoLancamentoServicoMGR::CriaDAONodos() {
  TImportacaoLancamentoPadraoMGR::CriaDAONodos();
  // Entry, item, A170, several-rates and withholding managers; a second call starts afresh.
  FLancamentoServicoDAO = TLancamentoServicoMGR::CreateMgr(this, true, true);
  FLancamentoDAO = FLancamentoServicoDAO;
  FLancamentoServicoDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  FLancamentoItemServicoDAO = TLancamentoItemServicoMGR::CreateMgr(FLancamentoServicoDAO, true, true);
  FLancamentoItemDAO = FLancamentoItemServicoDAO;
  auto* N = TNaturezaOperacaoMGR::CreateMGR(this, false);
  N->CommandText("select * from OKA_BASE_TNATOP");
  FLancamentoItemServicoDAO->SetDAONaturezaOperacao(N);
  auto* R = TRetencaoServicoMGR::CreateMgr(this, false, true);
  R->SetName("spRetencao");
  // Only the run's rows: unopened, the manager would search the stored table, where the run's
  // provisional key can be a stored entry's (a later run then edited the stored row).
  TRetencaoServicoMGR::AbreSomenteImportados(R);
  FRetencaoDAO = R;
  // The city of the company and its ISS system at the start of the period.
  FCodCidEmp = CidadeEmpresa();
  wCODTIPOISS = 0;
  if (FCodCidEmp > 0) {
    int a = 0, m = 0, d = 0;
    if (FDataIni.Value > 0) DecodeDate(FDataIni, a, m, d);
    TTextoSQL s("select first 1 v.BDCODTIPOISS from OKA_BASE_TVINCULOISS v where v.BDCODCID = ");
    s << FCodCidEmp << " order by case when coalesce(v.BDREFVINCISS, 0) <= " << (a * 100 + m)
      << " then 0 else 1 end, v.BDREFVINCISS desc";
    const auto r = FLancamentoServicoDAO->Conexao().ConsultaSQL(s.Texto());
    if (!r.empty()) wCODTIPOISS = static_cast<int>(r[0][0].AsInt64Def());
  }
  FImportacaoServico = new TImportacaoLancamentoServico(this);
  FImportacaoServico->SetDAOLancamento(FLancamentoServicoDAO);
  FImportacaoServico->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancamento = FImportacaoServico;
  FImportacaoItemServico = new TImportacaoItemLancamentoServico(this);
  FImportacaoItemServico->SetDAOItem(FLancamentoItemServicoDAO);
  FImportacaoItemServico->SetDAOLancPadrao(FLancamentoServicoDAO);
  if (FCodProdDefault > 0) FImportacaoItemServico->SetCodProdDefault(FCodProdDefault);
  // Products looked up one by one: the registry holds the company's products looked up.
  FImportacaoItemServico->SetProdutoUmAUm(FProdutoUmAUm);
  if (FProdutoUmAUm) {
    auto* P = TCADPRO_VINCMGR::CreateMgr(this, true);
    P->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
    FImportacaoItemServico->SetDaoProduto(P);
  }
  FImportacaoItemLancamento = FImportacaoItemServico;
  // The DMED row of a service rendered to a person, on the header manager's DMED rows.
  FDMEDServico.reset();
  FImportacaoMovSerDMED = nullptr;
  // The query module's manager: it stages its beneficiary rows with it (the editing module's keeps none).
  FLancamentoServicoDAO->SetOKA_EMP_TMOVSERDMEDMGR(TOKA_EMP_TMOVSERDMEDMGR::CreateMgr(FLancamentoServicoDAO, false, true));
  if (TOKA_EMP_TMOVSERDMEDMGR* wDMED = FLancamentoServicoDAO->GetOKA_EMP_TMOVSERDMEDMGR()) {
    FDMEDServico = std::make_unique<TImportacaoMovSerDMED>();
    FDMEDServico->SetDAOMovSerDMED(wDMED);
    FDMEDServico->SetDAOLancServico(FLancamentoServicoDAO);
    FImportacaoMovSerDMED = FDMEDServico.get();
  }
  // A partner's run registers its customers (held for the review) and writes the INSS its invoices
  // withhold on the entry's deduction row, from which the entry's INSS is posted.
  FParticipanteDAO = nullptr;
  FDeducaoServico.reset();
  FImportacaoDeducaoPadrao = nullptr;
  FDeducaoDAO = nullptr;
  FImportacaoTerceiro = nullptr;
  if (FTipoParceiro == TipNibo) {
    FParticipanteDAO = CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", false, true, false, "", "tbTerceiro"));
    FParticipanteDAO->CommandText("select * from TTERCEIRO where BDCODTER = -1");
    auto* wRef = TTERCEIRO_REFMGR::CreateMgr(FParticipanteDAO, false, true);
    FParticipanteDAO->AddAggregateDAO(wRef);
    wRef->SetMasterFields("BDCODTER");
    auto* wCadastro = new TImportacaoCadTerceiros(this);
    wCadastro->FDAOTerceiro = FParticipanteDAO;
    wCadastro->FDAOTerceiro_Ref = wRef;
    FImportacaoTerceiro = wCadastro;
    FImportacaoServico->SetDAOTerceiro(FParticipanteDAO);
    // The entry's deduction rows, staged and stored with it (the accounting reads its INSS there).
    auto* wDeducao = TOKA_EMP_TMOVSERDEDMGR::CreateMgr(FLancamentoServicoDAO, false, true);
    FDeducaoServico = std::make_unique<TImportacaoDeducaoPadrao>();
    FDeducaoServico->SetDAOLan(FLancamentoServicoDAO);
    FDeducaoServico->SetDAODeducao(wDeducao);
    FImportacaoDeducaoPadrao = FDeducaoServico.get();
    FDeducaoDAO = wDeducao;
  }
}

void TImportacaoLancamentoServicoMGR::SetAggregates() {
  TImportacaoLancamentoPadraoMGR::SetAggregates();
  FLancamentoServicoDAO->AddAggregateDAO(FLancamentoItemServicoDAO);
  FLancamentoServicoDAO->AddAggregateDAO(FRetencaoDAO);
  if (TDAOFactory* wDMED = FImportacaoMovSerDMED ? FLancamentoServicoDAO->GetOKA_EMP_TMOVSERDMEDMGR() : nullptr) {
    const auto& a = FLancamentoServicoDAO->GetAggregates();
    if (std::find(a.begin(), a.end(), wDMED) == a.end()) FLancamentoServicoDAO->AddAggregateDAO(wDMED);
  }
  if (FDeducaoDAO) {
    const auto& a = FLancamentoServicoDAO->GetAggregates();
    if (std::find(a.begin(), a.end(), FDeducaoDAO) == a.end()) FLancamentoServicoDAO->AddAggregateDAO(FDeducaoDAO);
  }
  auto* A = TOKA_EMP_TA170MGR::CreateMgr(FLancamentoItemServicoDAO, true, true);
  FLancamentoItemServicoDAO->AddAggregateDAO(A);
  FLancamentoItemServicoDAO->SetOKA_EMP_TA170MGR(A);
  auto* V = TVarAliqICMSMGR::CreateMgr(FLancamentoItemServicoDAO, false, false, true, false, ttmSer);
  V->SetTipoAgregacaoTreeView(2);
  FLancamentoItemServicoDAO->AddAggregateDAO(V);
}

void TImportacaoLancamentoServicoMGR::DefineCdsFieldsLancamento() {
  TImportacaoLancamentoPadraoMGR::DefineCdsFieldsLancamento();
  for (const auto& c : cColunasServico) AddField(c.Nome, c.Tipo, c.TipoBase, c.Tamanho);
  FCdsFieldsLancamento.SetIndice("bdNUMDOCINI;bdNUMDOCFIM;bdESPECIE;bdSERIE;bdCODCID;bdTIPLAN;bdCODTER");
}

void TImportacaoLancamentoServicoMGR::SetListaPosicaoCampos() {
  TImportacaoLancamentoPadraoMGR::SetListaPosicaoCampos();
  for (const auto& c : cPosicoesComunsServico) AddPosicaoCampo(c.Nome, c.Posicao);
  for (const auto& c : cColunasServico) AddPosicaoCampo(c.Nome, c.Posicao);
}

int TImportacaoLancamentoServicoMGR::CidadeDoIBGE(int prIBGE) {
  TTextoSQL s("select first 1 c.BDCODCID from TCIDADE c where c.BDCODIBGE = ");
  s << prIBGE << " or c.BDCODCID = " << prIBGE << " order by case when c.BDCODIBGE = " << prIBGE
    << " then 0 else 1 end";
  const auto r = FLancamentoServicoDAO->Conexao().ConsultaSQL(s.Texto());
  return r.empty() ? -1 : static_cast<int>(r[0][0].AsInt64Def());
}

int TImportacaoLancamentoServicoMGR::SituacaoDoCodigoExp(int prCodigoExp) {
  TTextoSQL s("select first 1 t.BDCODSITNF from OKA_BASE_TTABSITNFISS t where t.BDCODSITNFEXP = ");
  s << prCodigoExp << " order by t.BDCODSITNF";
  FSqlSITNFISS->CommandText(s.Texto(), eaOpen);
  return FSqlSITNFISS->IsEmpty() ? -1 : FSqlSITNFISS->GetCODSITNF();
}

void TImportacaoLancamentoServicoMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposLancamentoDAO();
  TImportacaoLancamentoServico& H = *FImportacaoServico;
  // 1: the city of the IBGE code.
  const std::string wCid = Trim(Texto("bdCODCID"));
  if (!wCid.empty() && ApenasDigitos(wCid)) {
    const int c = CidadeDoIBGE(std::atoi(wCid.c_str()));
    if (c > 0) H.SetCODCIDLay(c);
  }
  // 2
  FTipLanAtual = TipLanLinha(Texto("BDTIPLAN"));
  H.SetTIPLANLay(FTipLanAtual);
  // 3
  const TDateTime wExec = Data("bdDTEXECUCAO");
  H.SetDT_EXE_SERVLay(wExec.Value > 0 ? wExec : Data("BDDATAEMISSAO"));
  // 4: the situation by its export code.
  const std::string wSit = MaiusculasServ(Trim(Texto("BDSITDOCSER")));
  int wCodigoExp = -1;
  if (wSit == "C")
    wCodigoExp = 2;
  else if (wSit == "N" || (wSit.empty() && Moeda("BDVLRCONTAB") != Currency()))
    wCodigoExp = 0;
  else if (wSit.empty())
    wCodigoExp = 2;
  if (wCodigoExp >= 0) {
    const int s = SituacaoDoCodigoExp(wCodigoExp);
    if (s >= 0) H.SetCODSITNFLay(s);
  }
  const std::string wSitDoc = Trim(Texto("BDSITUACAODOC"));
  if (wSitDoc == "00") H.SetCODSITNFLay(0);
  if (wSitDoc == "02") H.SetCODSITNFLay(2);
  // 5: the note type of the city's ISS system, else of the company's city.
  std::string wTipo = Trim(Texto("BDTPNFGISSONLINE"));
  if (wTipo.empty()) wTipo = Trim(Texto("BDTIPONOTA"));
  if (!wTipo.empty() && ApenasDigitos(wTipo)) {
    const int t = std::atoi(wTipo.c_str());
    auto wBusca = [&](const char* prColuna, int prValor) {
      TTextoSQL s("select first 1 t.* from OKA_BASE_TTABTPNF t where t.");
      s.Identificador(prColuna) << " = " << prValor << " and t.BDCODTPNFEXP = " << t;
      FSqlTipoNota->CommandText(s.Texto(), eaOpen);
      return !FSqlTipoNota->IsEmpty();
    };
    const bool wAchou = (FSqlTipoNota->FindField("BDCODTIPOISS"_dao) && wBusca("BDCODTIPOISS", wCODTIPOISS)) ||
                        wBusca("BDCODCID", FCodCidEmp);
    if (wAchou) H.SetCODTPNFLay(FSqlTipoNota->GetCODTPNF());
  }
  // 6
  H.SetVLRRETISSLay(Moeda("BDISSRET"));
  H.SetVLRINSSLay(Moeda("BDRETINSS"));
  H.SetVLRRETIRLay(Moeda("bdIRDEB"));
  H.SetVLRMATERIAISLay(Moeda("BDMATERAIS"));
  H.SetVlrBaseINSS(Moeda("BDVLRBASEINSS"));
  H.SetVLRSUBEMPREITEIRAS(Moeda("BDSUBEMPREIT"));
  // 7
  H.SetTIPSERLay(StrToIntDef(Trim(Texto("BDORDEMTAB6_TPSER")), 0));
  if (!Trim(Texto("BDMODELO")).empty()) H.SetModeloLay(Trim(Texto("BDMODELO")));
  // 8
  H.SetCodTipoLay(FIsNibo ? 165 : 113);
}

void TImportacaoLancamentoServicoMGR::SetCamposLancamentoItemDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposLancamentoItemDAO();
  TImportacaoItemLancamentoServico& I = *FImportacaoItemServico;
  // 2: ISS and IR values.
  I.SetALIQREDBCISSSERLay(Moeda("bdREDBCISS"));
  I.SetALIQREDISSSERLay(Moeda("BDALIQISS"));
  I.SetBCISSSERLay(Moeda("bdBASEISS"));
  I.SetVLRISSSERLay(Moeda("bdVLRISS"));
  I.SetISENTASISSSERLay(Moeda("bdISENTASISS"));
  I.SetOUTRASISSSERLay(Moeda("bdOUTRASISS"));
  I.SetBCIRSERLay(Moeda("bdIRBASE"));
  I.SetALIQIRSERLay(Moeda("bdIRALIQ"));
  I.SetVLRIRSERLay(Moeda("bdIRDEB"));
  I.SetACREDEDUIRSERLay(Moeda("bdACREDED"));
  // 1: the municipal activity at the month of issue.
  if (const TDateTime d = Data("BDDATAEMISSAO"); d.Value > 0) {
    int a = 0, m = 0, dd = 0;
    DecodeDate(d, a, m, dd);
    I.SetREFLANATVM(a * 100 + m);
  }
  if (!Trim(Texto("BDCODMUNATVM")).empty()) I.SetCODMUNATVMLay(Texto("BDCODMUNATVM"));
  // 3
  if (Inteiro("bdCODRECIR") > 0) I.SetCODRECLay(Inteiro("bdCODRECIR"));
  I.SetCodTipoLay(FIsNibo ? 165 : 113);
  // 5: PIS and COFINS of the service; situation codes made of digits only.
  I.SetBASEPIS_Lay(Moeda("bdBASEPIS"));
  I.SetALIQPIS_Lay(Moeda("bdALIQPIS"));
  I.SetVLRPIS_Lay(Moeda("bdVLRPIS"));
  if (const std::string c = Trim(Texto("bdCSTPIS")); !c.empty() && ApenasDigitos(c)) I.SetCSTPIS_Lay(std::atoi(c.c_str()));
  I.SetBASECOFINS_Lay(Moeda("bdBASECOFINS"));
  I.SetALIQCOFINS_Lay(Moeda("bdALIQCOFINS"));
  I.SetVLRCOFINS_Lay(Moeda("bdVLRCOFINS"));
  if (const std::string c = Trim(Texto("bdCSTCOFINS")); !c.empty() && ApenasDigitos(c))
    I.SetCSTCOFINS_Lay(std::atoi(c.c_str()));
  // 6, 7: the service nature of operation; the CNAE, matched with the code when given.
  if (const std::string n = Trim(Texto("BDORDEMNATOPSER")); !n.empty() && ApenasDigitos(n)) I.SetCODNATOPSERLay(n);
  const std::string wCNAE = Trim(Texto("BDIDCNAE"));
  I.SetIDCNAELay(wCNAE.empty() ? std::string("#") : wCNAE);
  I.SetBuscarCodAtvCnae(!wCNAE.empty());
  // 8-10: credit origin, credit base or revenue nature, previdence activity.
  if (FCdsFieldsLancamento.TemCampo("BDIND_ORIG_CRED")) I.SetIND_ORIG_CRED_Lay(IndOrigCredLinha(Inteiro("BDIND_ORIG_CRED", -1)));
  if (FCdsFieldsLancamento.TemCampo("BDCODBASECRED")) {
    int wNatRec = -1, wNatBC = -1;
    BaseCreditoLinha(Texto("BDCODBASECRED"), FTipLanAtual, wNatRec, wNatBC);
    if (wNatRec >= 0) I.SetCodNatRec_Lay(wNatRec);
    I.SetNat_BC_CredLay(wNatBC);
  }
  if (FCdsFieldsLancamento.TemCampo("BDORDENATVPREV"))
    if (const std::string o = Trim(Texto("BDORDENATVPREV")); !o.empty() && o != "#") I.SetOrdenAtvPrevLay(o);
  // 11: the IR income nature of the line (screen runs).
  if (DaTelaServicos() && Inteiro("bdNATRENDIR") > 0) {
    const int n = CodigoNaturezaRendimento(FLancamentoServicoDAO->Conexao(), Inteiro("bdNATRENDIR"),
                                           Inteiro("BDCODRECIR"), "IRPJ");
    if (n > 0) I.SetNat_Rend_IRRF(n);
  }
  // 4: a partner's line keeps the file's "other" ISS only with ISS given on a base of 0.
  if (FIsNibo) {
    const bool wMantem = Moeda("bdBASEISS") == Currency() && Moeda("bdVLRISS") > Currency() &&
                         Moeda("BDALIQISS") > Currency();
    if (!wMantem) I.SetOUTRASISSSERLay(Moeda("BDVLRCONTAB") - Moeda("bdBASEISS"));
  }
}

bool TImportacaoLancamentoServicoMGR::GerarRetencaoDAO() {
  Currency w;
  for (const char* c : {"BDRETPIS", "BDRETCOFINS", "BDRETCONSOC", "bdISSRET", "bdSUBEMPREIT", "bdMATERAIS"})
    w += Moeda(c);
  return w > Currency();
}

void TImportacaoLancamentoServicoMGR::SetCamposRetencaoDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposRetencaoDAO();
  TDAOFactory& R = *FRetencaoDAO;
  auto wPoe = [&](const char* c, const char* prCampo) {
    if (TField* f = R.FindField(c)) f->SetAsCurrency(Moeda(prCampo));
  };
  wPoe("BDISSRET", "bdISSRET");
  wPoe("BDSUBEMPREI", "bdSUBEMPREIT");
  wPoe("BDMATERIAIS", "bdMATERAIS");
  wPoe("BDVLRIR", "BDIRDEB");
  // 2: the revenue codes given.
  auto wCodigo = [&](const char* c, const char* prCampo) {
    TField* f = R.FindField(c);
    if (f && Inteiro(prCampo) > 0) f->SetAsInteger(Inteiro(prCampo));
  };
  wCodigo("BDCODRECPIS", "bdCODRECPIS");
  wCodigo("BDCODRECCOFINS", "bdCODRECCOF");
  wCodigo("BDCODRECCSOCIAL", "bdCODRECCS");
  // 3: the income natures (screen runs), each by its revenue code.
  if (!DaTelaServicos()) return;
  const struct {
    const char* Natureza;
    const char* Receita;
    const char* Coluna;
  } cNaturezas[] = {{"BDNATRENDPIS", "bdCODRECPIS", "BDNATRENDPIS"},
                    {"BDNATRENDCOFINS", "bdCODRECCOF", "BDNATRENDCOFINS"},
                    {"BDNATRENDCSLL", "bdCODRECCS", "BDNATRENDCSLL"}};
  for (const auto& c : cNaturezas) {
    if (Inteiro(c.Natureza) <= 0) continue;
    const int n = CodigoNaturezaRendimento(R.Conexao(), Inteiro(c.Natureza), Inteiro(c.Receita), "");
    if (TField* f = R.FindField(c.Coluna); f && n > 0) f->SetAsInteger(n);
  }
}

bool TImportacaoLancamentoServicoMGR::LancamentoJaGravado() {
  if (!FIsNibo || !FLancamentoServicoDAO) return false;
  const std::string wNumero = Trim(Texto("BDNUMDOCINI"));
  if (wNumero.empty()) return false;
  TTextoSQL s("select first 1 L.BDCHAVE from OKA_EMP_TMOVSER L where L.BDCODEMP = ");
  s << FCodEmp << " and L.BDNUMDOCINI = ";
  s.Literal(wNumero);
  s << " and L.BDTIPLAN = " << TipLanLinha(Texto("BDTIPLAN")) << " and coalesce(L.BDSERIE, '') = ";
  s.Literal(Trim(Texto("BDSERIE")));
  s << " and coalesce(L.BDESPECIE, '') = ";
  s.Literal(Trim(Texto("BDESPECIE")));
  if (const TDateTime d = Data("BDDATAEMISSAO"); d.Value > 0) {
    s << " and L.BDDATAEMISSAO = ";
    s.Data(d);
  }
  std::string wDoc;
  for (char c : Texto("BDCODTER"))
    if (c >= '0' && c <= '9') wDoc += c;
  if (!wDoc.empty()) {
    s << " and exists (select 1 from TTERCEIRO T where T.BDCODTER = L.BDCODTER and "
         "replace(replace(replace(T.BDCGCTER, '.', ''), '/', ''), '-', '') = ";
    s.Literal(wDoc);
    s << ")";
  }
  if (FLancamentoServicoDAO->Conexao().ConsultaSQL(s.Texto()).empty()) return false;
  GetInconsistenciasKVT()->Add_Informativo("Lançamento - Documento " + wNumero + ": já lançada na empresa " +
                                           std::to_string(FCodEmp) + ".");
  return true;
}

void TImportacaoLancamentoServicoMGR::ConfirmaSemTela() {
  static constexpr const char* cClasse = "TUtilImportacao_Padrao_YK_Treeview";
  std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasse, this));
  auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
  if (!u)
    throw Exception(std::string("TImportacaoLancamentoServicoMGR.Execute: classe \"") + cClasse + "\" não encontrada!");
  // The customers a partner's run registered are stored before the invoices that name them.
  std::vector<TDAOFactory*> wNodos;
  if (FParticipanteDAO) wNodos.push_back(FParticipanteDAO);
  wNodos.push_back(FLancamentoServicoDAO);
  u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
  u->SetTipoParceiro(FTipoParceiro);
  u->SetLimpaInconsistenciasImportacaoProp(false);
  u->SetListaDAO(wNodos);
  u->SetInconsistencias(GetInconsistenciasKVT());
  u->SetCodEmp(FCodEmp);
  u->SetSemTela(true);
  // The utility's run clears the session's staged rows itself, whether it confirms or fails.
  u->ExecutaImportacao();
}

void TImportacaoLancamentoServicoMGR::ChamaProcessoTreeView() {
  // The products the lines registered are written before the review.
  if (FImportacaoItemServico) FImportacaoItemServico->CheckWriteProduto(true);
  FListaDAO.clear();
  TImportacaoLancamentoPadraoMGR::ChamaProcessoTreeView();
  if (FIsNibo) {
    if (FParticipanteDAO) FListaDAO.push_back(FParticipanteDAO);
    FListaDAO.push_back(FLancamentoServicoDAO);
  }
  if (FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
    ConfirmaSemTela();
    return;
  }
  if (FLancamentoServicoDAO->IsEmpty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  std::vector<TObjetoTela> wObjetos{TObjetoTela::Inteiro(FCodEmp), TObjetoTela(GetInconsistenciasKVT()),
                                    TObjetoTela(static_cast<TComponent*>(this))};
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoLancamentoServicoTreeView", Owner() ? Owner() : this,
                                              FListaDAO, wObjetos, FLancamentoServicoDAO);
}

}  // namespace escrita
