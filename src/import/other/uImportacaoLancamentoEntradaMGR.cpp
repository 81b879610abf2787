/*
 * Reads the columns of the incoming entry layout and turns its lines into staged entries with
 * items, taxes, withholding, Funrural and SPED rows, then passes them on to the review. The two
 * column tables drive the declared fields and their positions. CriaDAONodos builds the tree of
 * managers and a writer for each kind of row. The Set methods then copy the current line into
 * those writers, sharing the entry's key in FChaveLancamento. They dereference the writers without
 * a test, so CriaDAONodos must have run first. Most overrides run the shared goods layer's version
 * before adding the incoming part.
 */
#include "import/other/uImportacaoLancamentoEntradaMGR.h"

#include <algorithm>

#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoEntradaDBMGR.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC195.h"
#include "entries/sped/uOKA_EMP_TC500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500ENTDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/framework/ImportacaoMovEntFunRural.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoItemLancamentoEntrada.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovEntC120.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoEntradaMGR_ {

// A column of the incoming list: its field, position (from 1) and, for a field only this list
// declares, its kind ('S' text, 'N' number, 'I' integer, 'D' date; 0: declared by the layers
// below) and width.
struct TColunaEntrada {
  const char* Nome;
  int Posicao;
  // Also works as a switch: DefineCdsFieldsLancamento declares a field only when this is not 0,
  // while SetListaPosicaoCampos registers the position of every row either way. Giving a kind to a
  // field that a lower layer already declares would declare it twice.
  char Tipo = 0;
  int Tamanho = 0;
};

// One file column may feed several fields: column 6 fills both BDNUMDOCINI and BDNUMDOCFIM, so a
// line stands for a single document number and not a range. The numbers skipped here between 28
// and 52, 63 and 80, 83 and 102, and 116 and 133 are those of the rate bands and the cost-centre
// pairs, which SetListaPosicaoCampos registers separately.
const TColunaEntrada cColunasEntrada[] = {
    {"BDCHAVE", 1}, {"BDCODTER", 2}, {"BDESTTER", 3}, {"BDDATAENTRADAENT", 4, 'D'}, {"BDDATAEMISSAO", 5},
    {"BDNUMDOCINI", 6}, {"BDNUMDOCFIM", 6}, {"BDESPECIE", 7}, {"BDSERIE", 8}, {"BDCODNAT", 9}, {"BDVLRCONTAB", 10},
    {"BDREDBCICMS", 13}, {"BDBASEICMS", 14}, {"BDALIQICMS", 15}, {"BDVLRICMS", 16}, {"BDISENTASICMS", 17},
    {"BDOUTRASICMS", 18}, {"BDBCICMS_ST", 20}, {"BDALIQST", 21}, {"BDVLRST", 22}, {"BDBASEIPI", 23},
    {"BDVLRIPI", 24}, {"BDISENTASIPI", 25}, {"BDOUTRASIPI", 26}, {"BDOBS", 27}, {"BDCONDPGTO", 58},
    {"BDDEBITO", 59}, {"BDCREDITO", 60}, {"BDMODELO", 61}, {"BDDESCONTO", 62}, {"BDICMSRETENT", 81, 'N'},
    {"BDTIPORETENT", 82, 'S', 1}, {"BDCODCIDCOL", 103}, {"BDTIPOBS", 104}, {"BDMODFRE", 105}, {"BDDIFALIQ", 106},
    {"BDIMPSUBSTITUTO", 107}, {"BDIMPSUBSTITUIDO", 108}, {"BDNOTADIF", 109}, {"BDSERIEDIF", 110}, {"BDDATADIF", 111},
    {"BDEMITENTE", 112}, {"BDRETPIS", 113}, {"BDRETCOFINS", 114}, {"BDRETCONSOC", 115}, {"BDCNPJEMP", 134},
    {"BDBCRECDECMER_ST", 135}, {"BDBCCOFICMS_ST", 138}, {"BDBCCOFPISICMS_ST", 139}, {"BDBCPIS_ST", 140},
    {"BDBCCOF_ST", 141}, {"BDBCPISCOF_ST", 142}, {"BDBCRECMEREXP_ST", 143}, {"BDBCRECDECMERIND_ST", 144},
    {"BDBCIPI_ST", 145}, {"BDBCIPIICMS_ST", 146}, {"BDBCIPIPIS_ST", 147}, {"BDBCIPICOF_ST", 148},
    {"BDBCIPIPISCOF_ST", 149}, {"BDBCIPIICMSPIS_ST", 150}, {"BDBCIPIICMSCOF_ST", 151}, {"BDBCIPIICMSPISCOF_ST", 152},
    {"BDBCRECDECMERINDEXP_ST", 153}, {"BDBCICMSIND_ST", 154}, {"BDBCPISICMSIND_ST", 155}, {"BDBCCOFICMSIND_ST", 156},
    {"BDBCCOFPISICMSIND_ST", 157}, {"BDBCPISIND_ST", 158}, {"BDBCCOFIND_ST", 159}, {"BDBCPISCOFIND_ST", 160},
    {"BDCODCIDPRORUR", 161, 'I'}, {"BDALIQFUNRURAL", 162, 'N'}, {"BDVLRFUNRURAL", 163, 'N'}, {"BDIMPEXCLUIDAS", 164},
    {"BDBCCREDPRE", 165, 'N'}, {"BDVLRCREDPRE", 166, 'N'}, {"BDTIPDOCDCIP", 167, 'S', 2}, {"BDPISLR", 168},
    {"BDCOFINSLR", 169}, {"BDCODCTASPED", 170}, {"BDCHAVENFSPED", 171}, {"BDSITSPED", 172}, {"BDINDFRTMOD8", 173},
    {"BDVLRCOFINSMOD8", 174}, {"BDINDFRTMOD1", 176}, {"BDVLRFRETEMOD1", 177}, {"BDVLRSEGMOD1", 178},
    {"BDVLROUTDESPMOD1", 179}, {"BDVLRCOFINSMOD1", 180}, {"BDVLRCOFINSSTMOD1", 181}, {"BDVLRPISMOD1", 182},
    {"BDVLRPISSTMOD1", 183}, {"BDCHAVECTEMOD8", 184}, {"BDCTEREFMOD8", 185}, {"BDTIPOCTEMOD8", 186},
    {"BDCSTICMSMOD8", 187}, {"BDDOCIMP", 188, 'I'}, {"BDNUMDOCIMP", 189, 'S', 20}, {"BDPISIMP", 190, 'N'},
    {"BDCOFINSIMP", 191, 'N'}, {"BDBCCOMSEMSTICMS", 192}, {"BDBCCOMCOMSTICMS", 193}, {"BDCLASCONS", 194},
    {"BDVLRTERC", 195}, {"BDVLRFORN", 196}, {"BDCODINFCOMMOD06_28", 197}, {"BDROYALTIES", 198, 'N'},
    {"BDVALORICMSPRODRURAL", 199, 'N'}, {"BDNFProdutorRural", 200, 'I'}, {"BDCODCTAMOD21_22", 201},
    {"BDCODSITMOD21_22", 202}, {"BDCODINFCOMMOD21_22", 203}, {"BDVLRSERNTMOD21_22", 204},
    {"BDVLRDESPDOCMOD21_22", 205}, {"BDVLRPISMOD21_22", 206}, {"BDVLRCOFINSMOD21_22", 207},
    {"BDVLRSERMOD21_22", 208}, {"BDVLRTERCMOD21_22", 209}, {"BDNUMACDRAW", 210, 'S', 11}, {"BDTPLIGACAO", 211},
    {"BDGRUPOTENSAO", 212}, {"BDTIPOASSINANTE", 213}, {"BDOUTROSIMPSP", 214}, {"BDCSTPIS", 215},
    {"BDCODNATBCPIS", 216}, {"BDBCPIS", 217}, {"BDALIQPIS", 218}, {"BDCSTCOFINS", 219}, {"BDCODNATBCCOFINS", 220},
    {"BDBCCOFINS", 221}, {"BDALIQCOFINS", 222}, {"BDCODNATFRETEMOD21_22", 223, 'S', 2}, {"BDIRRET", 224},
    {"BDCIDORIGEM", 253}, {"BDCIDDEST", 254},
};

// The columns of the nine ICMS rate bands: base, reduction, reduced base, rate, value, exempt, other.
const int cBandasEntrada[9][7] = {
    {28, 48, 43, 33, 38, 116, 117}, {29, 49, 44, 34, 39, 118, 119}, {30, 50, 45, 35, 40, 120, 121},
    {31, 51, 46, 36, 41, 122, 123}, {32, 52, 47, 37, 42, 124, 125}, {83, 99, 95, 87, 91, 126, 127},
    {84, 100, 96, 88, 92, 128, 129}, {85, 101, 97, 89, 93, 130, 131}, {86, 102, 98, 90, 94, 132, 133},
};
// The order must match the inner order of cBandasEntrada, because the two are paired by index.
// These are prefixes: the band number, 1 to 9, is appended when the position is registered.
const char* const cCamposBandaEntrada[7] = {"BDBASEICMS_ISS", "BDREDBCICMS_ISS", "BDBASEREDICMS_ISS", "BDALIQICMS_ISS",
                                            "BDVLRICMS_ISS",  "BDISENTASICMS_ISS", "BDOUTRASICMS_ISS"};
// The first column of the cost-centre pairs: name at 61 + 2n, percentage at 62 + 2n.
constexpr int cBaseCentrosEntrada = 61;

}  // namespace uImportacaoLancamentoEntradaMGR_

using namespace uImportacaoLancamentoEntradaMGR_;

// Only settings are made here. The managers and writers wait for CriaDAONodos, so GetLancamentoDAO
// returns null until a run has prepared them.
TImportacaoLancamentoEntradaMGR::TImportacaoLancamentoEntradaMGR(TComponent* prOwner)
    : TImportacaoLancamentoEntSaiMGR(prOwner) {
  SetImpPadraoKVT(true);
  // The period is the entry date's.
  SetCampoDataComparacao("BDDATAENTRADAENT");
}

// Defined here and not in the header, where TImportacaoDifAliqPadrao is only forward-declared:
// destroying FDifAliqProprio needs the complete type.
TImportacaoLancamentoEntradaMGR::~TImportacaoLancamentoEntradaMGR() = default;

// ---- layout

void TImportacaoLancamentoEntradaMGR::DefineCdsFieldsLancamento() {
  TImportacaoLancamentoEntSaiMGR::DefineCdsFieldsLancamento();
  // The inherited fields are declared first, then those that exist only in this layout. For
  // example, BDICMSRETENT becomes a numeric field, while BDCODTER, which has no kind in the table,
  // is skipped.
  for (const auto& c : cColunasEntrada)
    if (c.Tipo) AddField(c.Nome, c.Tipo, 0, c.Tamanho);
  // The index brings lines of one document together even when they are apart in the file. The
  // participant is part of it because two suppliers may issue the same number, model, species and
  // series.
  FCdsFieldsLancamento.SetIndice("bdNUMDOCINI;bdMODELO;bdESPECIE;bdSERIE;bdCODTER");
}

void TImportacaoLancamentoEntradaMGR::SetListaPosicaoCampos() {
  TImportacaoLancamentoEntSaiMGR::SetListaPosicaoCampos();
  for (const auto& c : cColunasEntrada) AddPosicaoCampo(c.Nome, c.Posicao);
  // Worked case: n = 5 and c = 3 give the field BDALIQICMS_ISS6 at column 87, the rate of the
  // sixth band. The bands need a table because their columns follow no single step: the rate goes
  // from 37 in band 5 to 87 in band 6.
  for (int n = 0; n < 9; ++n)
    for (int c = 0; c < 7; ++c) AddPosicaoCampo(cCamposBandaEntrada[c] + std::to_string(n + 1), cBandasEntrada[n][c]);
  // The count starts at 1, so the first pair is at columns 63 and 64 and the ninth at 79 and 80.
  // Column 61 itself, the base of the sum, belongs to BDMODELO.
  for (int n = 1; n <= 9; ++n) {
    AddPosicaoCampo("BDNOMECC" + std::to_string(n), cBaseCentrosEntrada + 2 * n);
    AddPosicaoCampo("BDPERCC" + std::to_string(n), cBaseCentrosEntrada + 1 + 2 * n);
  }
}

// ---- managers and writers

void TImportacaoLancamentoEntradaMGR::CriaDAONodos() {
  TImportacaoLancamentoEntSaiMGR::CriaDAONodos();
  // A second run starts afresh: what the previous one created goes first.
  for (TComponent* c : std::vector<TComponent*>{FImportacaoDifAliqPR, FImportacaoItemEntrada, FImportacaoEntrada,
                                                FLancamentoEntradaDAO})
    delete c;
  // The loop above deletes what this object owns as components; the managers created under
  // FLancamentoEntradaDAO go with it. The writers kept in FObjetos are not components and are
  // freed here. Pointers such as FImportacaoC100 still hold the old addresses until they are
  // assigned again below, so nothing in between may use them.
  FObjetos.clear();
  FDifAliqProprio.reset();
  // Cleared so that GetConfirmado does not answer with the result of the previous run.
  FConfirmado = false;
  // Takes ownership in FObjetos and returns the same pointer with its own type, so a writer can be
  // created, kept and configured in one expression. An object passed here must not be deleted
  // anywhere else.
  auto wGuarda = [this](auto* prObjeto) {
    FObjetos.emplace_back(prObjeto);
    return prObjeto;
  };

  FLancamentoEntradaDAO = TLancamentoEntradaMGR::CreateMgr(this, false, true, false);
  FLancamentoEntradaDAO->SetCodEmpresa(FCodEmp);
  FLancamentoEntradaDAO->SetDescricaoTreeViewImportacao("Lançamentos de entrada");
  FLancamentoEntradaDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  // The shared layers work through their own pointers (FLancamentoDAO, FLancamentoItemDAO,
  // FRetencaoDAO and the like), so each manager or writer they need is stored twice: here under
  // its incoming type and there under the general one. Both must be changed together.
  FLancamentoDAO = FLancamentoEntradaDAO;
  CriaBloqueioLancamento(FLancamentoEntradaDAO);
  // The natures are read by one query without a company filter, and the item manager created next
  // receives this same manager. It is owned by the header manager and lives as long as that does.
  auto* wNaturezas = TNaturezaOperacaoMGR::CreateMGR(FLancamentoEntradaDAO, false);
  wNaturezas->CommandText("select * from OKA_BASE_TNATOP");
  FLancamentoItemEntradaDAO = TLancamentoItemEntradaMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FLancamentoItemEntradaDAO);
  FLancamentoItemEntradaDAO->SetDAONaturezaOperacao(wNaturezas);
  FLancamentoItemDAO = FLancamentoItemEntradaDAO;
  // The item's rows by rate: only the run's (nothing stored is read under an item).
  auto* V = TOKA_EMP_TMOVENTVARALIQMGR::CreateMgr(FLancamentoItemEntradaDAO, false, true);
  FLancamentoItemEntradaDAO->AddAggregateDAO(V);
  // Ties each row by rate to its item through company, entry key and item order.
  V->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  {
    // A limit of 0 rows still gives the result its columns, so rows can be added without loading
    // any that are stored.
    TTextoSQL q("select first 0 * from ");
    q.Identificador(V->GetTableName());
    V->CommandText(q.Texto());
  }
  FVarAliqICMSDAO = V;
  auto* P = TMovParEntMGR::CreateMgr(FLancamentoEntradaDAO, false, false, true);
  FLancamentoEntradaDAO->AddAggregateDAO(P);
  auto* R = TRetencaoEntradaMGR::CreateMgr(FLancamentoEntradaDAO, false, true);
  R->SetName("spRetencao");
  FLancamentoEntradaDAO->AddAggregateDAO(R);
  FRetencaoDAO = R;
  auto* wDeducao = TOKA_EMP_TMOVENTDEDMGR::CreateMgr(FLancamentoEntradaDAO, false, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wDeducao);
  auto* wFunRural = TOKA_EMP_TMOVENTFUNRURALMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wFunRural);
  FLancamentoEntradaDAO->SetOKA_EMP_TMOVENTFUNRURAL(wFunRural);
  auto* wC100 = TOKA_EMP_TC100ENTMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wC100);
  auto* wC120 = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wC120);
  auto* wD100 = TOKA_EMP_TD100ENTMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wD100);
  auto* wC500 = TOKA_EMP_TC500ENTDBMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wC500);
  auto* wD500 = TOKA_EMP_TD500ENTDBMGR::CreateMgr(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(wD500);
  FC195DAO = TOKA_EMP_TC195ENTMGR::CreateMGR(FLancamentoEntradaDAO, true, true);
  FLancamentoEntradaDAO->AddAggregateDAO(FC195DAO);
  FOKA_EMP_TC195DAO = FC195DAO;

  // Owned by this object and not by the header manager, as is the item writer below, which is why
  // the cleanup at the top names both.
  FImportacaoEntrada = new TImportacaoLancamentoEntrada(this);
  FImportacaoEntrada->SetDAOLancamento(FLancamentoEntradaDAO);
  FImportacaoEntrada->SetDAOMovPar(P);
  // New documents are staged under the keys their confirm will most likely give them (the block after
  // the last key the server handed out), so that the confirm moves no staged row; numbered from 1,
  // every row of a run for a table with keys handed out already went through the map of keys.
  FImportacaoEntrada->SetChavesPrevistas(true);
  FImportacaoEntrada->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancamento = FImportacaoEntrada;
  FImportacaoItemEntrada = new TImportacaoItemLancamentoEntrada(this);
  FImportacaoItemEntrada->SetDAOItem(FLancamentoItemEntradaDAO);
  FImportacaoItemEntrada->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoItemLancamento = FImportacaoItemEntrada;

  // Each register writer gets two managers: the one that receives its rows and the header manager
  // of the entry they belong to.
  FImportacaoC100 = wGuarda(new TImportacaoC100Ent(this));
  FImportacaoC100->SetDAOC100(wC100);
  FImportacaoC100->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoC120 = wGuarda(new TImportacaoMovEntC120(this));
  FImportacaoC120->SetDAOC120(wC120);
  FImportacaoC120->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoD100 = wGuarda(new TImportacaoD100Ent(this));
  FImportacaoD100->SetDAOD100(wD100);
  FImportacaoD100->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoC500 = wGuarda(new TImportacaoC500Ent(this));
  FImportacaoC500->SetDAOC500(wC500);
  FImportacaoC500->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoD500 = wGuarda(new TImportacaoD500Ent(this));
  FImportacaoD500->SetDAOD500(wD500);
  FImportacaoD500->SetDAOLancPadrao(FLancamentoEntradaDAO);
  FImportacaoFunRural = wGuarda(new TImportacaoMovEntFunRural(this));
  FImportacaoFunRural->SetDAOFunRuralC500(wFunRural);
  FImportacaoFunRural->SetDAOLancPadrao(FLancamentoEntradaDAO);
  // The items' cost-centre lines, stored as rows of the kind's table with the items.
  wGuarda(CriaCentrosDeCusto(wGuarda(TOKA_EMP_TMOVCCENTMGR::CreateMgr(this))));
  FImportacaoDeducaoPadrao = wGuarda(new TImportacaoDeducaoPadrao(this));
  FImportacaoDeducaoPadrao->SetDAOLan(FLancamentoEntradaDAO);
  FImportacaoDeducaoPadrao->SetDAODeducao(wDeducao);
  FDeducaoDAO = wDeducao;
  // The rate-differential writers on the item's two differential managers; in SC and SP both also
  // write the entry's C195 observations.
  FDifAliqProprio = std::make_unique<TImportacaoDifAliqPadrao>(this);
  // The cast gives null when the item manager's differential manager is of another type. The same
  // holds for the PR writer below.
  FDifAliqProprio->DAODifAliq =
      dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(FLancamentoItemEntradaDAO->GetDiferencialAliquota());
  // Borrowed pointer: FDifAliqProprio remains the owner, so this one is valid only until the next
  // reset. The PR writer differs, being a component of this object that the next run deletes by
  // hand.
  FImportacaoDifAliq = FDifAliqProprio.get();
  FImportacaoDifAliqPR = new TImportacaoDifAliqPR(this);
  FImportacaoDifAliqPR->DAODifAliqPR =
      dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(FLancamentoItemEntradaDAO->GetDiferencialAliquotaPR());
  // Trimmed and put in upper case, so a state stored as "sp " also matches.
  const std::string wUF = UpperCase(Trim(DadoEmpresa("BDSIGLAUF").AsStringDef()));
  if (wUF == "SC" || wUF == "SP") {
    FDifAliqProprio->OKA_EMP_TC195DAO = FC195DAO;
    FImportacaoDifAliqPR->OKA_EMP_TC195ENTDAO = FC195DAO;
  }
  // Unattended runs with a packet stage the entries, with every manager under them whose table the
  // entries' commit copies, in their session; the others hold them in memory.
  if (FPacoteSessao > 0 && SemTela()) {
    // Comes after all the managers have been attached to the header manager, since the session has
    // to cover the rows beneath the entries too. Both conditions are required: a packet size above
    // 0 and no one at a screen.
    FLancamentoEntradaDAO->ConfiguraSessao(FPacoteSessao);
    // The review gives the staged entries the checks of each header and line it gives those held in
    // memory, in the same order.
    FLancamentoEntradaDAO->SetChecaCabecalhosSessao(true);
  }
}

// Replaces the inherited sending without calling it. The header manager sends what it holds to the
// session that CriaDAONodos configured.
void TImportacaoLancamentoEntradaMGR::EnviaPacote() {
  // The headers' checks are the review's, over the session (in the order they have in memory).
  FLancamentoEntradaDAO->DescarregaSessao();
}

// Null until CriaDAONodos has created the writer. For a company of SC or SP it is then the same
// manager as FC195DAO, and also the one GetC195DifAliqPR returns.
TOKA_EMP_TC195PADRAOMGR* TImportacaoLancamentoEntradaMGR::GetC195DifAliq() const {
  return FDifAliqProprio ? FDifAliqProprio->OKA_EMP_TC195DAO : nullptr;
}

TOKA_EMP_TC195PADRAOMGR* TImportacaoLancamentoEntradaMGR::GetC195DifAliqPR() const {
  return FImportacaoDifAliqPR ? FImportacaoDifAliqPR->OKA_EMP_TC195ENTDAO : nullptr;
}

// ---- incoming values

void TImportacaoLancamentoEntradaMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoDAO();
  TImportacaoLancamentoEntrada& H = *FImportacaoEntrada;
  H.SetDataEntradaEntLay(Data("BDDATAENTRADAENT"));
  H.SetCodTipoLay(111);
  // With the company's flag on, the header's discount becomes the line's discount plus the ICMS
  // relief: 100.00 and 18.00 give 118.00. It is set after the inherited values so that this total
  // is the one that stays.
  if (AcaoVerdadeira("BDENTDESCICMSDESONERADO"))
    H.SetDescontoNotaLay(Moeda("BDDESCONTO") + Moeda("BDVLRABATNTMOD1"));
}

void TImportacaoLancamentoEntradaMGR::SetCamposLancamentoItemDAO() {
  TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoItemDAO();
  TImportacaoItemLancamentoEntrada& I = *FImportacaoItemEntrada;
  // The kind of ICMS withheld, by its letter in upper case only: "P" 0, "E" 1, anything else 2.
  const std::string wTipo = Trim(Texto("BDTIPORETENT"));
  // The text is trimmed first, so " E" gives 1, while "e" and an empty column both give 2.
  I.SetTipoRetEntLay(wTipo == "P" ? 0 : wTipo == "E" ? 1 : 2);
  I.SetICMSRetEntLay(Moeda("BDICMSRETENT"));
  I.SetDifAliqEntLay(Variant(Moeda("BDDIFALIQ")));
  I.SetCodTipoLay(111);
  // Depends on the inherited call above, which records the item values that the relief is applied
  // to. The flag is the same one that SetCamposLancamentoDAO tests, which keeps the discounts of
  // the items in step with the header's.
  if (AcaoVerdadeira("BDENTDESCICMSDESONERADO")) DescontaICMSDesonerado(Moeda("BDVLRABATNTMOD1"));
}

bool TImportacaoLancamentoEntradaMGR::GerarRetencaoDAO() {
  // The test is on the sum, not on each tax: 6.50 of PIS with nothing else is enough for a row,
  // and a sum of exactly 0 gives none.
  return Moeda("BDRETPIS") + Moeda("BDRETCOFINS") + Moeda("BDRETCONSOC") > Currency();
}

void TImportacaoLancamentoEntradaMGR::SetDadosCabecalhoNota() {
  TImportacaoLancamentoEntSaiMGR::SetDadosCabecalhoNota();
  TImportacaoMovEntFunRural& F = *FImportacaoFunRural;
  // One writer serves all the entries of the run, so its values are cleared before each one;
  // otherwise amounts of the previous entry could pass to this one.
  F.InicializaVariaveis();
  F.SetCodEmpLay(FCodEmp);
  F.SetChaveLay(FChaveLancamento);
  F.SetVlrFunRuralLay(RoundCurrency(Moeda("BDVLRFUNRURAL"), 2));
  F.SetAliqFunRuralLay(Moeda("BDALIQFUNRURAL"));
  F.SetRoyaltiesLay(RoundCurrency(Moeda("BDROYALTIES"), 2));
  // Any one of the three is enough, even a rate without a value. The amounts are tested before
  // rounding, so a value of 0.004 still asks for a row although it was handed over as 0.00. With
  // none above 0 the writer stays filled but no row is requested.
  if (Moeda("BDVLRFUNRURAL") > Currency() || Moeda("BDALIQFUNRURAL") > Currency() || Moeda("BDROYALTIES") > Currency())
    F.SetRegistro();
}

// ---- SPED registers

void TImportacaoLancamentoEntradaMGR::SetDadosSpedCabecalhoNota() {
  TImportacaoLancamentoEntSaiMGR::SetDadosSpedCabecalhoNota();
  // The model is taken from the header just written and not from the line, so the header must come
  // first. A result of 0, when there is no entry, also stops here.
  if (ModeloLancamento() != 1) return;
  TImportacaoMovEntC120& C = *FImportacaoC120;
  C.InicializaVariaveis();
  C.SetCodEmpLay(FCodEmp);
  C.SetChaveLay(FChaveLancamento);
  C.SetCodDocImpLay(Inteiro("BDDOCIMP"));
  // Blank numbers are not passed on, which leaves the writer with what InicializaVariaveis gave
  // it. The same goes for the drawback number below.
  if (!Trim(Texto("BDNUMDOCIMP")).empty()) C.SetNumDocImpLay(Trim(Texto("BDNUMDOCIMP")));
  if (!Trim(Texto("BDNUMACDRAW")).empty()) C.SetNumDrawLay(Trim(Texto("BDNUMACDRAW")));
  C.SetVlrPagoPISLay(Moeda("BDPISIMP"));
  C.SetVlrPagoCofinsLay(Moeda("BDCOFINSIMP"));
  // Called for each entry of model 1 that gets here, without testing the import amounts, unlike
  // the Funrural row.
  C.SetRegistro();
}

void TImportacaoLancamentoEntradaMGR::SetDadosD100() {
  TImportacaoLancamentoEntSaiMGR::SetDadosD100();
  // The credit-base nature comes from the COFINS column, not the PIS one, here and in the C500 and
  // D500 methods. The setter exists on the incoming type, hence the cast. If the cast failed, only
  // this code would be left out and the row would still be written.
  if (auto* D = dynamic_cast<TImportacaoD100Ent*>(FImportacaoD100); D && !Trim(Texto("BDCODNATBCCOFINS")).empty())
    D->SetCodNatBCLay(Trim(Texto("BDCODNATBCCOFINS")));
  // Despite the models in its name, this column is used in this class only for the freight nature
  // of D100.
  if (!Trim(Texto("BDCODNATFRETEMOD21_22")).empty())
    FImportacaoD100->SetCodNatFreteLay(Trim(Texto("BDCODNATFRETEMOD21_22")));
  FImportacaoD100->SetRegistro();
}

void TImportacaoLancamentoEntradaMGR::SetDadosC500() {
  TImportacaoLancamentoEntSaiMGR::SetDadosC500();
  auto* C = dynamic_cast<TImportacaoC500Ent*>(FImportacaoC500);
  // Without the incoming writer no C500 row is requested at all. CriaDAONodos creates exactly that
  // type, so the cast succeeds after a normal preparation.
  if (!C) return;
  if (!Trim(Texto("BDCODNATBCCOFINS")).empty()) C->SetCodNatBCLay(Trim(Texto("BDCODNATBCCOFINS")));
  C->SetRegistro();
}

void TImportacaoLancamentoEntradaMGR::SetDadosD500() {
  TImportacaoLancamentoEntSaiMGR::SetDadosD500();
  auto* D = dynamic_cast<TImportacaoD500Ent*>(FImportacaoD500);
  if (!D) return;
  if (!Trim(Texto("BDCODNATBCCOFINS")).empty()) D->SetCodNatBCLay(Trim(Texto("BDCODNATBCCOFINS")));
  // The row is requested last, once the inherited values and the nature code are in the writer;
  // anything set after this would miss the row.
  D->SetRegistro();
}

// ---- closing and review

void TImportacaoLancamentoEntradaMGR::ExcluiLancamentoGravado(int prChave) {
  // The inherited template opens its own header and item managers for this one key and drops them
  // at the end, so the managers holding the run's staged entries are not involved in the removal.
  ExcluiPelosGerentes<TLancamentoEntradaMGR, TLancamentoItemEntradaMGR>(prChave);
}

void TImportacaoLancamentoEntradaMGR::SetDadosFinais() {
  TParcelasAutomaticasImportacao w;
  w.CodEmp = FCodEmp;
  // Takes no argument, so CodEmp has to be set before it. Gera comes last because it needs the
  // configuration, the entry writer and the header manager with the staged entries.
  w.LeConfiguracaoEmpresa();
  w.EscritorEntradas = FImportacaoEntrada;
  w.Entradas = FLancamentoEntradaDAO;
  w.Gera();
}

void TImportacaoLancamentoEntradaMGR::ChamaProcessoTreeView() {
  // Emptied before the inherited step so that managers listed by an earlier run do not reach this
  // review.
  FListaDAO.clear();
  TImportacaoLancamentoEntSaiMGR::ChamaProcessoTreeView();
  // The screen is given by name, so this code needs no link to the form's class. An unattended run
  // confirms the entries without opening it.
  RevisaLancamentos(FLancamentoEntradaDAO, "TfrImportacaoLancamentoEntradaTreeView");
}

}  // namespace escrita
