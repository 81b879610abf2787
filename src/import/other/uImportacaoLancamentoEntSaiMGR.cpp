/*
 * Imports incoming and outgoing fiscal documents: it adds this import's columns to the line's
 * dataset, copies each line into the header, item and withholding importers, and fills the SPED
 * register writer chosen by the document model. It also works out the ICMS rate differential per
 * item. A document already stored is reported and skipped when a screen is used; in an unattended
 * run it is staged, queued, and its old entry is deleted only once a new one is found in the
 * table. Staged rows go to the session in packets, and the run ends either in an unattended
 * confirmation or in the review screen.
 */
#include "import/other/uImportacaoLancamentoEntSaiMGR.h"

#include <memory>
#include <vector>

#include "core/uClasses_YK.h"
#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uOKA_EMP_TMOVCCPADRAO.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoPadraoMGR.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "entries/items/uLancamentoItemEntSaiDB.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/framework/uImportacaoItemLancamentoEntSai.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoEntSaiMGR_ {

// One column to add to the line's dataset. DefineCdsFieldsLancamento walks the table in order, so
// the order of the rows is the order in which the fields are created.
struct TColunaBens {
  // The same text is the key by which Texto, Moeda, Numero, Inteiro and Data read the value later,
  // so a rename here must be made in each of those calls too.
  const char* Nome;
  // 'N' columns are read as amounts or rates, 'S' as text, 'I' as integers and 'D' as dates.
  char Tipo;
  // Length of a text column; the other types carry 0.
  int Tamanho;
};

// The goods columns, after the common ones (their positions are the leaves').
const TColunaBens cColunasBens[] = {
    {"BDALIQST", 'N', 0}, {"BDVLRST", 'N', 0}, {"BDBASEIPI", 'N', 0}, {"BDVLRIPI", 'N', 0},
    {"BDOUTRASIPI", 'N', 0}, {"BDISENTASIPI", 'N', 0}, {"BDMODELO", 'S', 2}, {"BDMODFRE", 'S', 1},
    {"BDCODCIDCOL", 'I', 0}, {"BDCNPJEMP", 'S', 20},
    {"BDBCRECDECMER_ST", 'N', 0}, {"BDBCICMS_ST", 'N', 0}, {"BDBCCOFICMS_ST", 'N', 0}, {"BDBCCOFPISICMS_ST", 'N', 0},
    {"BDREDBCICMS", 'N', 0}, {"BDBASEICMS", 'N', 0}, {"BDALIQICMS", 'N', 0}, {"BDVLRICMS", 'N', 0},
    {"BDISENTASICMS", 'N', 0}, {"BDOUTRASICMS", 'N', 0},
    {"BDBCPIS_ST", 'N', 0}, {"BDBCCOF_ST", 'N', 0}, {"BDBCPISCOF_ST", 'N', 0}, {"BDBCRECMEREXP_ST", 'N', 0},
    {"BDBCRECDECMERIND_ST", 'N', 0}, {"BDBCIPI_ST", 'N', 0}, {"BDBCIPIICMS_ST", 'N', 0}, {"BDBCIPIPIS_ST", 'N', 0},
    {"BDBCIPICOF_ST", 'N', 0}, {"BDBCIPIPISCOF_ST", 'N', 0}, {"BDBCIPIICMSPIS_ST", 'N', 0},
    {"BDBCIPIICMSCOF_ST", 'N', 0}, {"BDBCIPIICMSPISCOF_ST", 'N', 0}, {"BDBCRECDECMERINDEXP_ST", 'N', 0},
    {"BDBCICMSIND_ST", 'N', 0}, {"BDBCPISICMSIND_ST", 'N', 0}, {"BDBCCOFICMSIND_ST", 'N', 0},
    {"BDBCCOFPISICMSIND_ST", 'N', 0}, {"BDBCPISIND_ST", 'N', 0}, {"BDBCCOFIND_ST", 'N', 0},
    {"BDBCPISCOFIND_ST", 'N', 0},
    {"BDCODCTASPED", 'S', 20}, {"BDCHAVENFSPED", 'S', 44}, {"BDSITSPED", 'S', 2}, {"BDIMPEXCLUIDAS", 'N', 0},
    {"BDINDFRTMOD8", 'I', 0}, {"BDVLRCOFINSMOD8", 'N', 0}, {"BDINDFRTMOD1", 'I', 0}, {"BDVLRFRETEMOD1", 'N', 0},
    {"BDVLRSEGMOD1", 'N', 0}, {"BDVLROUTDESPMOD1", 'N', 0}, {"BDVLRCOFINSMOD1", 'N', 0},
    {"BDVLRCOFINSSTMOD1", 'N', 0}, {"BDVLRPISMOD1", 'N', 0}, {"BDVLRPISSTMOD1", 'N', 0},
    {"BDCHAVECTEMOD8", 'S', 44}, {"BDCTEREFMOD8", 'S', 44}, {"BDTIPOCTEMOD8", 'S', 1}, {"BDCSTICMSMOD8", 'S', 4},
    {"BDBCCOMSEMSTICMS", 'N', 0}, {"BDBCCOMCOMSTICMS", 'N', 0},
    {"BDCLASCONS", 'S', 2}, {"BDVLRTERC", 'N', 0}, {"BDVLRFORN", 'N', 0}, {"BDCODINFCOMMOD06_28", 'S', 6},
    {"BDCODCTAMOD21_22", 'S', 20}, {"BDCODSITMOD21_22", 'S', 2}, {"BDCODINFCOMMOD21_22", 'S', 6},
    {"BDVLRSERNTMOD21_22", 'N', 0}, {"BDVLRDESPDOCMOD21_22", 'N', 0}, {"BDVLRPISMOD21_22", 'N', 0},
    {"BDVLRCOFINSMOD21_22", 'N', 0}, {"BDVLRSERMOD21_22", 'N', 0}, {"BDVLRTERCMOD21_22", 'N', 0},
    {"BDTPLIGACAO", 'S', 1}, {"BDGRUPOTENSAO", 'S', 2}, {"BDTIPOASSINANTE", 'S', 1},
    {"BDOUTROSIMPSP", 'N', 0}, {"BDICMSSUBTO", 'N', 0}, {"BDICMSSUBITO", 'N', 0}, {"BDNOTADIF", 'I', 0},
    {"BDSERIEDIF", 'I', 0}, {"BDDATADIF", 'D', 0}, {"BDEMITENTE", 'S', 1}, {"BDIMPSUBSTITUTO", 'N', 0},
    {"BDIMPSUBSTITUIDO", 'N', 0}, {"BDIRRET", 'N', 0},
    {"BDCSTPIS", 'S', 2}, {"BDBCPIS", 'N', 0}, {"BDALIQPIS", 'N', 0}, {"BDCSTCOFINS", 'S', 2},
    {"BDBCCOFINS", 'N', 0}, {"BDALIQCOFINS", 'N', 0}, {"BDCODNATBCPIS", 'S', 2}, {"BDCODNATBCCOFINS", 'S', 3},
    {"BDCIDORIGEM", 'S', 7}, {"BDCIDDEST", 'S', 7}, {"BDDIFALIQ", 'N', 0}, {"BDVLRABATNTMOD1", 'N', 0},
};

// Drops whatever is not a decimal digit, so "12.345-6" gives "123456" and a text without digits
// gives an empty string, which callers take as "not given". The loop variable is unsigned because
// std::isdigit is undefined for negative values, which accented bytes would be with a signed char.
std::string DigitosBens(const std::string& s) {
  std::string w;
  for (unsigned char c : s)
    if (std::isdigit(c)) w += static_cast<char>(c);
  return w;
}

// An access key of a line as it is stored: the key's 44 characters, the letters of an issuer's CNPJ
// of letters and digits among them (upper-cased), without what a file puts around them (its mask's
// separators, blanks, the "NFe" or "CTe" of a document's Id). A text that is no such key keeps its
// digits only: it names no document, and the review tells it as an invalid key.
std::string ChaveBens(const std::string& s) {
  // DoId takes the key out of the surrounding text first, and CamposNumericos then decides whether
  // the result counts as a key. The fallback works on the original text and not on w, so no digit
  // the file gave is lost.
  std::string w = TChaveNFE::DoId(s);
  return TChaveNFE::CamposNumericos(w) ? w : DigitosBens(s);
}

// Applied to the money amounts handed to the SPED writers. Rates are passed to them as read, since
// rounding one to two places would change the tax it yields.
Currency DoisDecimaisBens(Currency v) { return RoundCurrency(v, 2); }

// A reduction that never takes a positive amount below 0; a zero or negative amount stays.
Currency MenosBens(Currency prValor, Currency prR) {
  // With a reduction of 30, an amount of 100 becomes 70, 20 becomes 0, and -5 stays -5. Leaving
  // zero alone matters: an empty "exempt" or "other" amount must not turn negative.
  if (prValor <= Currency()) return prValor;
  const Currency w = prValor - prR;
  return w < Currency() ? Currency() : w;
}

}  // namespace uImportacaoLancamentoEntSaiMGR_

using namespace uImportacaoLancamentoEntSaiMGR_;

TImportacaoLancamentoEntSaiMGR::TImportacaoLancamentoEntSaiMGR(TComponent* prOwner)
    : TImportacaoLancamentoPadraoMGR(prOwner) {}

TImportacaoLancamentoEntSaiMGR::~TImportacaoLancamentoEntSaiMGR() = default;

// Drops the caches and the queue of replacements when the nodes are created again, so that
// actions, natures and stored keys of an earlier run are not applied to the new one.
void TImportacaoLancamentoEntSaiMGR::CriaDAONodos() {
  TImportacaoLancamentoPadraoMGR::CriaDAONodos();
  FAcoes.clear();
  FSubstituicoes.clear();
  FNaturezasDifAliq.clear();
}

// Tells whether an operation nature posts the rate differential. The answer is looked up once per
// nature and kept, as the same few natures tend to recur over the items. A nature without a row is
// cached as false, just like one whose flag is not TRUE.
bool TImportacaoLancamentoEntSaiMGR::NaturezaLancaDifAliq(int prNatureza) {
  for (const auto& [n, v] : FNaturezasDifAliq)
    if (n == prNatureza) return v;
  TTextoSQL q("select first 1 upper(trim(BDLANDIFALIQNAT)) from OKA_BASE_TNATOP where BDCODNAT = ");
  q << prNatureza;
  const auto r = TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  FNaturezasDifAliq.push_back({prNatureza, !r.empty() && r[0][0].AsStringDef() == "TRUE"});
  return FNaturezasDifAliq.back().second;
}

// The base's columns come first and the table's are appended after them. Setting
// FEmpresaTemGravados to -1 makes the next duplicate check ask the database again whether the
// company has any stored entry.
void TImportacaoLancamentoEntSaiMGR::DefineCdsFieldsLancamento() {
  TImportacaoLancamentoPadraoMGR::DefineCdsFieldsLancamento();
  for (const auto& c : cColunasBens) AddField(c.Nome, c.Tipo, 0, c.Tamanho);
  FEmpresaTemGravados = -1;
}

// Loads the posting locks of the company for the period of the import, so FCodEmp, FDataIni and
// FDataFim must be set before the call. Kinds of import other than the two tested, or a null
// header, leave the pointer null, and users of FBloqueioLancamento have to allow for that.
void TImportacaoLancamentoEntSaiMGR::CriaBloqueioLancamento(TLancamentoPadraoMGR* prCabecalho) {
  FBloqueioLancamento = nullptr;
  if (!prCabecalho || (FTipoImportacaoAutomatica != tiaTrovo && FTipoImportacaoAutomatica != tiaIntegracaoArquivosCliente))
    return;
  FBloqueioLancamento = prCabecalho->GetBloqueio();
  FBloqueioLancamento->Load(FCodEmp, prCabecalho->GetProcessoBloqueioLanc(), FDataIni, FDataFim);
}

// Reads the action configured for a column as a yes or no and remembers it. A change of the
// configuration during the run is therefore not seen until CriaDAONodos empties the cache.
bool TImportacaoLancamentoEntSaiMGR::AcaoVerdadeira(const std::string& prColuna) {
  for (const auto& [c, v] : FAcoes)
    if (c == prColuna) return v;
  const bool v = UpperCase(AcaoInconsistencia(prColuna)) == "TRUE";
  FAcoes.push_back({prColuna, v});
  return v;
}

// Gives the model of the current header row as a number, so "01" and "1" are both 1. A missing
// DAO, an empty dataset, a null field or a text that is not a number gives 0, which matches no
// SPED register.
int TImportacaoLancamentoEntSaiMGR::ModeloLancamento() const {
  if (!FLancamentoDAO || FLancamentoDAO->IsEmpty()) return 0;
  TField* f = FLancamentoDAO->FindField("BDMODELO");
  return f && !f->IsNull() ? StrToIntDef(Trim(f->AsString()), 0) : 0;
}

// ---- header, item and withholding values

void TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposLancamentoDAO();
  auto* H = dynamic_cast<TImportacaoLancamentoEntSai*>(FImportacaoLancamento);
  if (!H) return;
  H->SetEmitenteLay(UpperCase(Trim(Texto("BDEMITENTE"))) == "T" ? 1 : 0);
  const std::string wModelo = Trim(Texto("BDMODELO"));
  if (!wModelo.empty()) H->SetModeloLay(wModelo);
  // Models 21 and 22 have their own situation column. The comparison is made on text, so it needs
  // the model exactly as "21" or "22".
  const std::string wSit = Trim(wModelo == "21" || wModelo == "22" ? Texto("BDCODSITMOD21_22") : Texto("BDSITSPED"));
  if (!wSit.empty()) H->SetCodSitNFLay(StrToIntDef(wSit, 0));
  const std::string wFrete = Trim(Texto("BDMODFRE"));
  // The importer's code is the reverse of the file's: "1" becomes 0 and another non-blank value
  // becomes 1.
  if (!wFrete.empty()) H->SetCIFFOBLay(wFrete == "1" ? 0 : 1);
  if (const std::string wChave = ChaveAcessoLinha(); !wChave.empty()) H->SetChaveNFeLay(wChave);
  H->SetDescontoNotaLay(Moeda("BDDESCONTO"));
}

// Copies the item's taxes from the line. The discount, the accounting value and the exempt and
// other amounts of ICMS and IPI are also kept in members, because DescontaICMSDesonerado starts
// from them; it must therefore run after this method, for the same item.
void TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoItemDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposLancamentoItemDAO();
  auto* I = dynamic_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamento);
  if (!I) return;
  I->SetBaseICMSLay(Moeda("BDBASEICMS"));
  I->SetAliqICMSLay(Moeda("BDALIQICMS"));
  I->SetVlrICMSLay(Moeda("BDVLRICMS"));
  I->SetIsentasICMSLay(FIsentasICMS = Moeda("BDISENTASICMS"));
  I->SetOutrasICMSLay(FOutrasICMS = Moeda("BDOUTRASICMS"));
  I->SetBaseIPILay(Moeda("BDBASEIPI"));
  I->SetVlrIPILay(Moeda("BDVLRIPI"));
  I->SetIsentasIPILay(FIsentasIPI = Moeda("BDISENTASIPI"));
  I->SetOutrasIPILay(FOutrasIPI = Moeda("BDOUTRASIPI"));
  I->SetBaseSTLay(Moeda("BDBCICMS_ST"));
  I->SetAliqSTLay(Moeda("BDALIQST"));
  I->SetVlrSTLay(Moeda("BDVLRST"));
  I->SetDescontoLay(FDescontoItem = Moeda("BDDESCONTO"));
  FVlrContabItem = Moeda("BDVLRCONTAB");
  // The CST is reduced to its digits, and a text without digits leaves the importer's CST
  // untouched.
  const std::string wCST = DigitosBens(Texto("BDCSTICMSMOD8"));
  if (!wCST.empty()) I->SetCSTICMSLay(wCST);
  I->SetOutrosImpLay(Moeda("BDOUTROSIMPSP"));
  I->SetImpExcluidasLay(Moeda("BDIMPEXCLUIDAS"));
  I->SetImpSubstitutoLay(Moeda("BDIMPSUBSTITUTO"));
  I->SetImpSubstituidoLay(Moeda("BDIMPSUBSTITUIDO"));
}

// Moves relieved ICMS out of the accounting value and into the discount. Starting from a discount
// of 10, an accounting value of 100 and exempt ICMS of 12, a relief of 18 gives 28, 82 and 0. The
// sums use the amounts kept from the line and not those already in the importer, so a second call
// replaces the first result and does not add to it.
void TImportacaoLancamentoEntSaiMGR::DescontaICMSDesonerado(Currency prR) {
  auto* I = dynamic_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamento);
  if (!I || prR == Currency()) return;
  I->SetDescontoLay(FDescontoItem + prR);
  I->SetVlrContabLay(FVlrContabItem - prR);
  I->SetIsentasICMSLay(MenosBens(FIsentasICMS, prR));
  I->SetOutrasICMSLay(MenosBens(FOutrasICMS, prR));
  I->SetIsentasIPILay(MenosBens(FIsentasIPI, prR));
  I->SetOutrasIPILay(MenosBens(FOutrasIPI, prR));
}

// The income tax withheld has its own column in this layout. It is written after the base has
// filled the row, and only if the withholding dataset has the field.
void TImportacaoLancamentoEntSaiMGR::SetCamposRetencaoDAO() {
  TImportacaoLancamentoPadraoMGR::SetCamposRetencaoDAO();
  if (TField* f = FRetencaoDAO->FindField("BDVLRIR")) f->SetAsCurrency(Moeda("BDIRRET"));
}

// The differential comes last because it reads the order, nature, ICMS base and accounting value
// from the item row the base has just filled.
void TImportacaoLancamentoEntSaiMGR::SetDadosItemLancamentoDAO() {
  TImportacaoLancamentoPadraoMGR::SetDadosItemLancamentoDAO();
  SetDadosDifAliq();
}

void TImportacaoLancamentoEntSaiMGR::SetAliquotasICMS_ISS() {
  if (auto* I = dynamic_cast<TImportacaoItemLancamentoEntSai*>(FImportacaoItemLancamento)) I->SetVarAliquotaICMS();
}

// The access key the line gives (the CT-e's over the note's), masked; empty when it gives none.
std::string TImportacaoLancamentoEntSaiMGR::ChaveAcessoLinha() const {
  // Both columns are tried in turn and the later one wins, so a line with a note's key and a
  // CT-e's key returns the CT-e's.
  std::string w;
  for (const char* c : {"BDCHAVENFSPED", "BDCHAVECTEMOD8"})
    if (!Trim(Texto(c)).empty()) w = TChaveNFE::GetMask(ChaveBens(Texto(c)));
  return w;
}

// Looks for a stored entry of the same document and returns true only when the line must be
// skipped. Company and number are always compared; model, species and series only when the line
// gives them, and the participant when JaGravadoPorParticipante asks for it and the line has its
// document. In an unattended run a match returns false and leaves the stored key in
// FSubstituicaoPendente for SetDadosLancamentoDAO.
bool TImportacaoLancamentoEntSaiMGR::LancamentoJaGravado() {
  // Cleared before any early return, otherwise a match found for the previous line would be queued
  // for this one.
  FSubstituicaoPendente = TSubstituicao();
  if (!FLancamentoDAO) return false;
  const std::string wNumero = Trim(Texto("BDNUMDOCINI"));
  if (wNumero.empty()) return false;
  // Three states: -1 not asked yet, 0 no entry stored for the company, 1 at least one. With 0 the
  // look-up is skipped for all later lines, which spares a query per line on a company's first
  // import.
  if (FEmpresaTemGravados < 0) {
    TTextoSQL g("select first 1 1 from ");
    g.Identificador(FLancamentoDAO->GetTableNamePhysicist()) << " where BDCODEMP = " << FCodEmp;
    FEmpresaTemGravados = TConexaoBanco::Atual().ValorSQL(g.Texto()).IsNull() ? 0 : 1;
  }
  if (FEmpresaTemGravados == 0) return false;
  // The conditions twice: written out (kept for the replacement after the confirm) and as
  // parameters of the look-up, prepared once per set of conditions and run once per entry.
  TTextoSQL s(" L where L.BDCODEMP = ");
  TTextoSQL p(" L where L.BDCODEMP = ?");
  // The values must stand in the order of the question marks in p. Each condition below adds to s,
  // p and v together; one added to only some of them would shift the parameters or make the two
  // texts differ.
  std::vector<Variant> v{Variant(FCodEmp)};
  s << FCodEmp;
  auto wPoe = [&](TTextoSQL::TTrecho prTrecho) {
    s << prTrecho;
    p << prTrecho;
  };
  // A condition on a text: the text written out, or the parameter.
  auto wTexto = [&](TTextoSQL::TTrecho prTrecho, const std::string& prValor) {
    s << prTrecho;
    s.Literal(prValor);
    p << prTrecho << "?";
    v.emplace_back(prValor);
  };
  wTexto(" and L.BDNUMDOCINI = ", wNumero);
  // A model that is missing or not a number becomes 0 and is left out of the conditions, so the
  // match is then made without it.
  const int wModelo = StrToIntDef(Trim(Texto("BDMODELO")), 0);
  if (wModelo > 0) {
    s << " and L.BDMODELO = " << wModelo;
    p << " and L.BDMODELO = ?";
    v.emplace_back(wModelo);
  }
  if (const std::string e = Trim(Texto("BDESPECIE")); !e.empty()) wTexto(" and L.BDESPECIE = ", e);
  if (const std::string e = Trim(Texto("BDSERIE")); !e.empty()) wTexto(" and L.BDSERIE = ", e);
  // The participant's document as the registry's is compared: without punctuation, the letters of a
  // CNPJ of letters and digits kept (its digits alone would name no stored participant).
  const std::string wDoc = TCNPJ_CPF_CEI_CAEPF_KVT::SemPontuacao(Texto("BDCODTER"));
  // This opens a parenthesis that closes only after the alternative for entries without
  // participant. Both sides of the "or" must stay inside it, or the alternative would escape the
  // conditions on company and number.
  if (JaGravadoPorParticipante() && !wDoc.empty()) {
    wTexto(" and (exists (select 1 from TTERCEIRO T where T.BDCODTER = L.BDCODTER and "
           "replace(replace(replace(T.BDCGCTER, '.', ''), '/', ''), '-', '') = ",
           wDoc);
    // An entry stored without participant (its CNPJ was in no registry) keeps no document of it: it
    // is the file's when it has the line's access key, or has no key and the line's emission date.
    wPoe(") or (coalesce(L.BDCODTER, 0) = 0 and ");
    const std::string wChave = TChaveNFE::SemSinais(ChaveAcessoLinha());
    // With a key the test reads: same key, or no stored key and same emission date. "and" binds
    // tighter than "or" in SQL, so the date belongs only to the second case. Without a key on the
    // line the date alone decides. The extra parenthesis opened here is closed by the last wPoe.
    if (!wChave.empty()) {
      wTexto("(L.BDCHAVENFE = ", wChave);
      wPoe(" or coalesce(L.BDCHAVENFE, '') = '' and ");
    }
    s << "L.BDDATAEMISSAO = ";
    s.Data(Data("BDDATAEMISSAO"));
    p << "L.BDDATAEMISSAO = ?";
    v.emplace_back(Data("BDDATAEMISSAO"));
    wPoe("))");
    if (!wChave.empty()) wPoe(")");
  }
  // The stored entries (the manager's own table is the session's when the run stages them).
  // Texts outside ASCII go written out, where the database's code page is matched as the literal
  // writes it.
  bool wASCII = true;
  // A byte of 0x80 or more in any text value is enough to switch from the parameters to the
  // written-out query.
  for (const Variant& x : v)
    if (const std::string* t = x.TextPtr())
      for (unsigned char c : *t) wASCII = wASCII && c < 0x80;
  TTextoSQL q("select first 1 L.BDCHAVE from ");
  // The alias L is declared at the start of both condition texts, so the table name must come
  // directly before them.
  q.Identificador(FLancamentoDAO->GetTableNamePhysicist()) << (wASCII ? p : s);
  const auto r = wASCII ? TConexaoBanco::Atual().ConsultaRepetida(q.Texto(), v) : TConexaoBanco::Atual().ConsultaSQL(q.Texto());
  if (r.empty()) return false;
  const bool wSemTela = FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
                        FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
  // The written-out conditions are stored and not the parameterised ones, because
  // SubstituiGravados appends them to another query that takes no parameters.
  if (wSemTela) {
    // Staged as any other; the stored entry goes once the file's is confirmed.
    FSubstituicaoPendente = {static_cast<int>(r[0][0].AsInt64Def()), s, wNumero};
    return false;
  }
  GetInconsistenciasKVT()->Add_Informativo("Lançamento - Documento " + wNumero + ": já lançada na empresa " +
                                           std::to_string(FCodEmp) + ".");
  return true;
}

// Turns the pending match into a queued replacement, but only after the base has set the header.
// The pending value is copied and cleared first, so if the base throws, nothing is queued and
// nothing is left over for the next line.
void TImportacaoLancamentoEntSaiMGR::SetDadosLancamentoDAO() {
  const TSubstituicao w = FSubstituicaoPendente;
  FSubstituicaoPendente = TSubstituicao();
  TImportacaoLancamentoPadraoMGR::SetDadosLancamentoDAO();
  if (w.Gravada > 0) FSubstituicoes.push_back(w);
}

// True for the kinds of import that run with no user to answer a dialog. LancamentoJaGravado and
// RevisaLancamentos test the same three kinds in their own conditions, so a new unattended kind
// has to be added in all of them.
bool TImportacaoLancamentoEntSaiMGR::SemTela() const {
  return FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
         FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
}

// Rows are staged in a session only when the header DAO is in huge-file mode and already has a
// session number above 0; otherwise they stay in memory.
bool TImportacaoLancamentoEntSaiMGR::NaSessao() const {
  return FLancamentoDAO && FLancamentoDAO->GetHugeFileForTpIntegracao() && FLancamentoDAO->GetSessaoImp() > 0;
}

// Sends the staged rows once the header holds FPacoteSessao of them, which bounds the memory a
// large file needs. At the end of the file prFim sends what is left, whatever its size.
void TImportacaoLancamentoEntSaiMGR::DescarregaPacote(bool prFim) {
  if (!NaSessao()) return;
  if (!prFim && FLancamentoDAO->RecordCount() < FPacoteSessao) return;
  EnviaPacote();
}

// Writes the header and its staged descendants together and then empties them, so the next packet
// starts from nothing.
void TImportacaoLancamentoEntSaiMGR::EnviaPacote() {
  TDAOFactory& H = *FLancamentoDAO;
  // A row still being edited is not yet in the dataset's posted data, so it is posted before the
  // packet is gathered.
  if (H.GetState() == sdEditDAO || H.GetState() == sdInsertDAO) H.Post();
  // Rows the writers made since the last packet take the session too.
  TDAOFactory::SetSessaoImpDescendentes(this, H.GetSessaoImp());
  std::vector<TDAOFactory*> w = sessao_documentos::DescendentesNaSessao(&H);
  // The header joins the list last, after its descendants, and is committed in the same call, so
  // details and header of a packet go together.
  w.push_back(&H);
  TDAOFactory::CommitRetanningJuntos(w);
  // Inside the caller's transaction the rows stay held after the commit: dropped here, the session
  // has them (a rollback of that transaction drops both).
  for (TDAOFactory* d : w) d->pLimparDao();
}

// Sets up cost-centre rows below the item dataset and the importer that fills them.
// FLancamentoItemDAO must exist and FDataIni should be set, since the cost-centre plan is chosen
// by the period.
TImportacaoMovCCPadrao* TImportacaoLancamentoEntSaiMGR::CriaCentrosDeCusto(TOKA_EMP_TMOVCCPADRAOMGR* prLinhas) {
  const std::string wTabela = prLinhas->GetTableName();
  auto* D = CriaMgrTabela<TDAOFactory>(FLancamentoItemDAO, LigacaoTabela(wTabela, false, true, false, "", "tb" + wTabela));
  // "first 0" fetches no rows; the query serves to give the dataset the table's columns.
  TTextoSQL q("select first 0 * from ");
  q.Identificador(wTabela);
  D->CommandText(q.Texto());
  // Ties each cost-centre row to its item by company, entry key and item order.
  D->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  FLancamentoItemDAO->AddAggregateDAO(D);
  FCentroCustoDAO = D;
  auto* C = new TImportacaoMovCCPadrao(this);
  C->SetOKA_EMP_TMOVCCMGR(prLinhas);
  C->SetConexao(&FLancamentoItemDAO->Conexao());
  int a = 0, m = 0, d = 0;
  // The period is compared as year times 100 plus month, so 15 March 2024 becomes 202403. The row
  // taken is the latest one not after it, and when there is none the plan is 0. Without a start
  // date the comparison is made with 0.
  if (FDataIni.Value > 0) DecodeDate(FDataIni, a, m, d);
  TTextoSQL p("select first 1 coalesce(R.BDCODCENTROS, 0) from TEMPRESAS_REF R where R.BDCODEMP = ");
  p << FCodEmp << " and R.BDREFEMP <= " << (a * 100 + m) << " order by R.BDREFEMP desc";
  const auto r = FLancamentoItemDAO->Conexao().ConsultaSQL(p.Texto());
  C->SetCodigoPlanoCentroCustos(r.empty() || r[0][0].IsNull() ? 0 : static_cast<int>(r[0][0].AsInt64Def()));
  FImportacaoMovCCPadrao = C;
  return C;
}

// Settles the queued replacements once the import has been confirmed. For each one it counts
// entries that meet the same conditions under another key: if one exists, the file's entry was
// stored and the old one is deleted; if not, the old one is kept. Run before the confirmation, it
// would find no new entry. Both outcomes are reported, and the queue is emptied so that none is
// handled twice.
void TImportacaoLancamentoEntSaiMGR::SubstituiGravados() {
  TConexaoBanco& c = TConexaoBanco::Atual();
  for (const TSubstituicao& w : FSubstituicoes) {
    TTextoSQL q("select count(*) from ");
    q.Identificador(FLancamentoDAO->GetTableNamePhysicist()) << w.Condicao << " and L.BDCHAVE <> " << w.Gravada;
    const std::string wInicio = "Lançamento - Documento " + w.Numero + ": já lançada na empresa " + std::to_string(FCodEmp);
    // For example, with stored key 500 and a new entry 812 of the same document, the count is 1
    // and 500 is deleted. If the confirmation left 812 out, the count is 0 and 500 stays.
    if (c.ValorSQL(q.Texto()).AsInt64Def() > 0) {
      ExcluiLancamentoGravado(w.Gravada);
      GetInconsistenciasKVT()->Add_Informativo(wInicio + "; substituída pela do arquivo.");
    } else {
      GetInconsistenciasKVT()->Add_Informativo(wInicio + "; mantida, a do arquivo não foi gravada.");
    }
  }
  FSubstituicoes.clear();
}

// ---- per-model SPED data

void TImportacaoLancamentoEntSaiMGR::SetDadosSpedCabecalhoNota() {
  switch (ModeloLancamento()) {
    case 1: case 4: case 55: case 65: SetDadosC100(); break;
    case 6: case 28: case 29: SetDadosC500(); break;
    case 8: case 57: case 63: case 67: SetDadosD100(); break;
    case 21: case 22: SetDadosD500(); break;
    default: break;
  }
}

// Fills the writer for goods notes. A null writer means nothing is done, as in the three methods
// that follow.
void TImportacaoLancamentoEntSaiMGR::SetDadosC100() {
  if (!FImportacaoC100) return;
  TImportacaoC100Padrao& C = *FImportacaoC100;
  C.InicializaVariaveis();
  C.SetCodEmpLay(FCodEmp);
  C.SetChaveLay(FChaveLancamento);
  // The file's code as it is: the register's writer places each code of the note's era (9, no
  // freight, included; 3 and 4 from 2018) in its table.
  C.SetIndFreteLay(Inteiro("BDINDFRTMOD1"));
  C.SetVlrFreteLay(DoisDecimaisBens(Moeda("BDVLRFRETEMOD1")));
  C.SetVlrSeguroLay(DoisDecimaisBens(Moeda("BDVLRSEGMOD1")));
  C.SetVlrOutDespLay(DoisDecimaisBens(Moeda("BDVLROUTDESPMOD1")));
  C.SetVlrTotPISLay(DoisDecimaisBens(Moeda("BDVLRPISMOD1")));
  C.SetVlrTotCofinsLay(DoisDecimaisBens(Moeda("BDVLRCOFINSMOD1")));
  C.SetVlrTotPISSTLay(DoisDecimaisBens(Moeda("BDVLRPISSTMOD1")));
  C.SetVlrTotCofinsSTLay(DoisDecimaisBens(Moeda("BDVLRCOFINSSTMOD1")));
  C.SetVLRABANTLay(DoisDecimaisBens(Moeda("BDVLRABATNTMOD1")));
  C.SetRegistro();
}

// Fills the writer for transport documents. Optional texts are tested first, so a blank column
// keeps what InicializaVariaveis left instead of writing an empty text or a zero code; amounts are
// always set.
void TImportacaoLancamentoEntSaiMGR::SetDadosD100() {
  if (!FImportacaoD100) return;
  TImportacaoD100Padrao& D = *FImportacaoD100;
  D.InicializaVariaveis();
  D.SetCodEmpLay(FCodEmp);
  D.SetChaveLay(FChaveLancamento);
  // Unlike in SetDadosC100, the freight code is converted by GetIndexIndFrete before it is passed
  // on.
  D.SetIndFreteLay(GetIndexIndFrete(Inteiro("BDINDFRTMOD8")));
  D.SetDataEmi(Data("BDDATAEMISSAO"));
  if (!Trim(Texto("BDCTEREFMOD8")).empty()) D.SetChaveCTeRefLay(Trim(Texto("BDCTEREFMOD8")));
  if (!DigitosBens(Texto("BDTIPOCTEMOD8")).empty()) D.SetTipoCTeLay(StrToIntDef(DigitosBens(Texto("BDTIPOCTEMOD8")), 0));
  if (!Trim(Texto("BDCSTPIS")).empty()) D.SetCSTPISLay(Trim(Texto("BDCSTPIS")));
  D.SetVlr_BC_PISLay(DoisDecimaisBens(Moeda("BDBCPIS")));
  D.SetAliq_PISLay(Moeda("BDALIQPIS"));
  D.SetVlrPISLay(DoisDecimaisBens(Moeda("BDVLRPISMOD1")));
  if (!Trim(Texto("BDCSTCOFINS")).empty()) D.SetCSTCofLay(Trim(Texto("BDCSTCOFINS")));
  D.SetVlr_BC_CofLay(DoisDecimaisBens(Moeda("BDBCCOFINS")));
  D.SetAliq_CofLay(Moeda("BDALIQCOFINS"));
  D.SetVlrCofinsLay(DoisDecimaisBens(Moeda("BDVLRCOFINSMOD1")));
  if (!Trim(Texto("BDCODCTASPED")).empty()) D.SetCodCtaSpedLay(Trim(Texto("BDCODCTASPED")));
  if (!DigitosBens(Texto("BDCIDORIGEM")).empty()) D.SetCIDORIGEMIBGELay(StrToIntDef(DigitosBens(Texto("BDCIDORIGEM")), 0));
  if (!DigitosBens(Texto("BDCIDDEST")).empty()) D.SetCIDDESTIBGELay(StrToIntDef(DigitosBens(Texto("BDCIDDEST")), 0));
}

// Fills the writer for models 6, 28 and 29. PIS and COFINS amounts come from the same columns that
// SetDadosC100 and SetDadosD100 read.
void TImportacaoLancamentoEntSaiMGR::SetDadosC500() {
  if (!FImportacaoC500) return;
  TImportacaoC500Padrao& C = *FImportacaoC500;
  C.InicializaVariaveis();
  C.SetCodEmpLay(FCodEmp);
  C.SetChaveLay(FChaveLancamento);
  if (!DigitosBens(Texto("BDCLASCONS")).empty()) C.SetOrdemConsLay(StrToIntDef(DigitosBens(Texto("BDCLASCONS")), 0));
  C.SetVlrCobTerLay(DoisDecimaisBens(Moeda("BDVLRTERC")));
  C.SetVlrConsForLay(DoisDecimaisBens(Moeda("BDVLRFORN")));
  if (!Trim(Texto("BDCODINFCOMMOD06_28")).empty()) {
    C.SetOrdemInfComLay(Trim(Texto("BDCODINFCOMMOD06_28")));
    C.SetAltOrdemInfComLay(0);
  }
  // The file counts connection types from 1 and the writer from 0, so "1" becomes 0 and "3"
  // becomes 2. A text that is not a number ends as -1.
  if (!Trim(Texto("BDTPLIGACAO")).empty()) C.SetTipoLigacaoLay(StrToIntDef(Trim(Texto("BDTPLIGACAO")), 0) - 1);
  if (!DigitosBens(Texto("BDGRUPOTENSAO")).empty()) C.SetCodTensaoLay(StrToIntDef(DigitosBens(Texto("BDGRUPOTENSAO")), 0));
  if (!Trim(Texto("BDCSTPIS")).empty()) C.SetCodCSTPISLay(Trim(Texto("BDCSTPIS")));
  C.SetVl_BC_PISLay(DoisDecimaisBens(Moeda("BDBCPIS")));
  C.SetAliq_PISLay(Moeda("BDALIQPIS"));
  C.SetVlrPISLay(DoisDecimaisBens(Moeda("BDVLRPISMOD1")));
  if (!Trim(Texto("BDCSTCOFINS")).empty()) C.SetCodCSTCofinsLay(Trim(Texto("BDCSTCOFINS")));
  C.SetVl_BC_CofinsLay(DoisDecimaisBens(Moeda("BDBCCOFINS")));
  C.SetAliq_CofinsLay(Moeda("BDALIQCOFINS"));
  C.SetVlrCofinsLay(DoisDecimaisBens(Moeda("BDVLRCOFINSMOD1")));
}

// Fills the writer for models 21 and 22. Account, PIS, COFINS and service amounts have columns of
// their own here, while the bases, rates and CSTs are the shared ones.
void TImportacaoLancamentoEntSaiMGR::SetDadosD500() {
  if (!FImportacaoD500) return;
  TImportacaoD500Padrao& D = *FImportacaoD500;
  D.InicializaVariaveis();
  D.SetCodEmpLay(FCodEmp);
  D.SetChaveLay(FChaveLancamento);
  if (!Trim(Texto("BDCODCTAMOD21_22")).empty()) D.SetCtaSpedLay(Trim(Texto("BDCODCTAMOD21_22")));
  if (!Trim(Texto("BDCODINFCOMMOD21_22")).empty()) {
    D.SetOrdemInfComLay(Trim(Texto("BDCODINFCOMMOD21_22")));
    D.SetAltOrdemInfComLay(0);
  }
  D.SetVlrSerNaoTribLay(DoisDecimaisBens(Moeda("BDVLRSERNTMOD21_22")));
  D.SetVlrOutDespLay(DoisDecimaisBens(Moeda("BDVLRDESPDOCMOD21_22")));
  if (!Trim(Texto("BDCSTPIS")).empty()) D.SetCSTPISLay(Trim(Texto("BDCSTPIS")));
  D.SetVl_BC_PISLay(DoisDecimaisBens(Moeda("BDBCPIS")));
  D.SetAliq_PISLay(Moeda("BDALIQPIS"));
  D.SetVlrPISLay(DoisDecimaisBens(Moeda("BDVLRPISMOD21_22")));
  if (!Trim(Texto("BDCSTCOFINS")).empty()) D.SetCSTCofLay(Trim(Texto("BDCSTCOFINS")));
  D.SetVl_BC_CofLay(DoisDecimaisBens(Moeda("BDBCCOFINS")));
  D.SetAliq_CofLay(Moeda("BDALIQCOFINS"));
  D.SetVlrCofinsLay(DoisDecimaisBens(Moeda("BDVLRCOFINSMOD21_22")));
  D.SetVlrSerLay(DoisDecimaisBens(Moeda("BDVLRSERMOD21_22")));
  D.SetVlrCobTercLay(DoisDecimaisBens(Moeda("BDVLRTERCMOD21_22")));
  // An empty subscriber type stays unset (-1).
  if (!Trim(Texto("BDTIPOASSINANTE")).empty()) D.SetTipoAssinanteLay(StrToIntDef(Trim(Texto("BDTIPOASSINANTE")), 0) - 1);
}

// ---- rate differential

// The kinds are the item manager's (one rule for the screen and the imports).
int TImportacaoLancamentoEntSaiMGR::GetDifAliqEmpresa(int prEmpresa, int prReferencia) {
  // When the item dataset is not the entry and exit manager, the answer is 2.
  auto* I = dynamic_cast<TLancamentoItemEntSaiMGR*>(FLancamentoItemDAO);
  return I ? I->GetDifAliqEmpresa(prEmpresa, prReferencia) : 2;
}

// Without that manager the answer is -1. SetDadosDifAliq acts only on 0 and 1, so no differential
// is then recorded.
int TImportacaoLancamentoEntSaiMGR::GetDifAliqEstado(const std::string& prUF, const std::string& prInscricao,
                                                     int prEmpresa, int prReferencia) {
  auto* I = dynamic_cast<TLancamentoItemEntSaiMGR*>(FLancamentoItemDAO);
  return I ? I->GetDifAliqEstado(prUF, prInscricao, prEmpresa, prReferencia) : -1;
}

// Records the rate differential of the current item. It needs a positive amount on the line, an
// item row, and a company flag that is either null or TRUE. The kind for the company's state then
// picks the writer: 0 for FImportacaoDifAliqPR, 1 for FImportacaoDifAliq, and nothing for other
// kinds.
void TImportacaoLancamentoEntSaiMGR::SetDadosDifAliq() {
  if (Moeda("BDDIFALIQ") <= Currency() || !FLancamentoItemDAO || FLancamentoItemDAO->IsEmpty()) return;
  const Variant wFlag = DadoEmpresa("BDDIFALIQ");
  if (!wFlag.IsNull() && UpperCase(Trim(wFlag.AsStringDef())) != "TRUE") return;
  const std::string wUF = UpperCase(Trim(DadoEmpresa("BDSIGLAUF").AsStringDef()));
  // The kind is kept between items and asked again only when the state changes. A result of -1 is
  // the same as "not asked", so it is looked up again for each item.
  if (FDifAliqPor == -1 || wUF != FUFEmpAnterior) {
    int a = 0, m = 0, d = 0;
    if (FDataIni.Value > 0) DecodeDate(FDataIni, a, m, d);
    FDifAliqPor = GetDifAliqEstado(wUF, "", FCodEmp, a * 100 + m);
    FUFEmpAnterior = wUF;
  }
  TDAOFactory& I = *FLancamentoItemDAO;
  const int wOrdem = I.FieldByName("BDORDEM").AsInteger();
  const int wNat = I.FieldByName("BDCODNAT").AsInteger();
  const int wModelo = ModeloLancamento();
  // Only for these models is the company's state passed to the writer as SiglaUF.
  const bool wModeloNota = wModelo == 1 || wModelo == 4 || wModelo == 55 || wModelo == 65 || wModelo == 100;
  // The company's flag is negative: the C197 is generated unless it is TRUE, so an empty or
  // missing flag generates it.
  const bool wGeraC197 = UpperCase(Trim(DadoEmpresa("BDDIFALIQ_NAOGERA_C197").AsStringDef())) != "TRUE";
  // The double base only for a nature that posts the differential (a nature not registered: none).
  if (FDifAliqPor == 0 && FImportacaoDifAliqPR && NaturezaLancaDifAliq(wNat)) {
    TImportacaoDifAliqPR& P = *FImportacaoDifAliqPR;
    P.InicializaVariaveis();
    P.CodEmpLay = FCodEmp;
    P.ChaveLay = FChaveLancamento;
    P.OrdemLay = wOrdem;
    P.CODNAT_Lay = std::to_string(wNat);
    P.AliqInternaLay = Numero("BDALIQICMS");
    double wBase = I.FieldByName("BDBASEICMS").AsFloat(), wOrigem = Numero("BDVLRICMS");
    // The line's own differential is handed over only in this case; otherwise P.VlrDifAliqLay
    // keeps what InicializaVariaveis gave it.
    if (GetImpPadraoKVT()) {
      P.VlrDifAliqLay = Numero("BDDIFALIQ");
    }
    // Base and origin ICMS are used only as a pair. With a base of 1000 and ICMS of 120 both stay.
    // With ICMS of 0 and an accounting value of 1100, the base becomes 1100 and the origin 0, even
    // though the item had a base.
    if (wBase <= 0 || wOrigem <= 0) {
      wBase = I.FieldByName("BDVLRCONTAB").AsFloat();
      wOrigem = 0;
    }
    P.BaseCalculoLay = wBase;
    P.ICMSOrigemLay = wOrigem;
    if (!Trim(Texto("BDESTTER")).empty()) P.UFTerLay = UpperCase(Trim(Texto("BDESTTER")));
    if (wModeloNota) P.SiglaUF = wUF;
    // The first argument is true when the accounting value had to stand in for the ICMS base,
    // since the origin is 0 in that case.
    P.SetRegistro(!(wBase > 0 && wOrigem > 0), wGeraC197);
  } else if (FDifAliqPor == 1 && FImportacaoDifAliq) {
    TImportacaoDifAliqPadrao& P = *FImportacaoDifAliq;
    P.InicializaVariaveis();
    P.ImpPadraoKVT = GetImpPadraoKVT();
    P.CODEMP_Lay = FCodEmp;
    P.CHAVE_Lay = FChaveLancamento;
    P.ORDEM_Lay = wOrdem;
    if (wNat > 0) P.CODNAT_Lay = std::to_string(wNat);
    // This kind takes the accounting value both as base and as item value, and the differential as
    // the line gives it, without looking at the item's ICMS base.
    P.BCDIFENTALIQ_Lay = I.FieldByName("BDVLRCONTAB").AsFloat();
    P.VLRITEMDIFENTALIQ_Lay = I.FieldByName("BDVLRCONTAB").AsFloat();
    P.VLRDIFENTALIQ_Lay = Numero("BDDIFALIQ");
    P.ALIQORIDIFENTALIQ_Lay = Numero("BDALIQICMS");
    if (!Trim(Texto("BDESTTER")).empty()) P.UFTER_LAY = UpperCase(Trim(Texto("BDESTTER")));
    if (wModeloNota) P.SiglaUF = wUF;
    P.SetRegistro(wGeraC197);
  }
}

// Ends the import. Unattended, it confirms the entries without a screen and then settles the
// replacements; otherwise it opens the screen named by prTela with the staged datasets, and the
// confirmation is left to it.
void TImportacaoLancamentoEntSaiMGR::RevisaLancamentos(TDAOFactory* prCabecalho, const char* prTela) {
  // Unattended: the capture service, the scheduler and the background worker of client files (which
  // would otherwise reach a screen no one sees).
  if (FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
      FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente) {
    // A run cancelled or refused stores nothing: half a file is never confirmed.
    if (GetCancelado() || GetArquivoRecusado()) {
      // The queue is dropped with the run, so stored entries are not weighed against a file that
      // was never confirmed.
      FSubstituicoes.clear();
      return;
    }
    if (NaSessao() && prCabecalho->FindField("BDCODCID")) {
      // Held in memory, a header with a city (the exits') takes the city of its registered
      // participant when it has none (VincularParticipanteLancamento); staged, it takes it here,
      // from the participant of its document the commit links it to (the lowest code).
      TTextoSQL u("update ");
      // The update is limited to this session and to headers with a document but no city, so a
      // city given by the file is kept. When no participant has that document the subquery gives
      // null and the header stays without a city.
      u.Identificador(prCabecalho->GetTableName())
          << " S set S.BDCODCID = (select first 1 T.BDCODCID from TTERCEIRO T where T.BDCGCTER = S.BDCNPJ order by "
             "T.BDCODTER) where S.BDSESSAO = "
          << prCabecalho->GetSessaoImp() << " and S.BDCODCID is null and S.BDCNPJ is not null";
      TConexaoBanco::Atual().ExecSQL(u.Texto());
    }
    SetDadosFinais();
    static constexpr const char* cClasse = "TUtilImportacao_Padrao_YK_Treeview";
    // The utility is created by its registered name, and the unique_ptr destroys it on each way
    // out of the block, the exception included.
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasse, this));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    if (!u) throw Exception(std::string("TImportacaoTerceiroDBMgr.Execute: classe \"") + cClasse + "\" não encontrada!");
    std::vector<TDAOFactory*> wNodos{prCabecalho};
    u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    // Keeps the messages gathered while reading the file, so that those of the confirmation are
    // added to the same list.
    u->SetLimpaInconsistenciasImportacaoProp(false);
    u->SetListaDAO(wNodos);
    u->SetInconsistencias(GetInconsistenciasKVT());
    u->SetCodEmp(FCodEmp);
    u->SetSemTela(true);
    // The result is kept in FConfirmado, and the replacements are settled whatever it is:
    // SubstituiGravados looks in the table for each entry, so one that was not stored keeps its
    // old version.
    FConfirmado = u->ExecutaImportacao();
    SubstituiGravados();
    return;
  }
  if (prCabecalho->IsEmpty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  // The screen receives these by position, so the null places must stay: company code second, list
  // of inconsistencies fifth, this manager sixth.
  std::vector<TObjetoTela> wObjetos{TObjetoTela(static_cast<TComponent*>(nullptr)), TObjetoTela::Inteiro(FCodEmp),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)), TObjetoTela(GetInconsistenciasKVT()),
                                    TObjetoTela(static_cast<TComponent*>(this))};
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO(prTela, Owner() ? Owner() : this, wDAOs, wObjetos, prCabecalho);
}

}  // namespace escrita
