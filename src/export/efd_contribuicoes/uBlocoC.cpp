// The block C writer: the walk of the goods documents and the establishments of C010.

#include "export/efd_contribuicoes/uBlocoC.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string_view>

#include "core/uClasses_YK.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uCamposLinha.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uDaoReducaoZ.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uListaObjetos.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "export/sped_fiscal/uLinhasEmDisco.h"
#include "core/uLinhaArquivoOficial.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBlocoC_ {

// A document walked, as its establishment records it.
class TDocumentoC100 : public TObject {};

// A column the dataset does not have reads as empty text, so one routine can read sources whose
// select lists differ. Callers that need the column itself, for instance to test it for null, go
// through FN instead.
std::string Texto(TDAOFactory& d, const char* prCampo) {
  TField* f = d.FindField(prCampo);
  return f ? f->AsString() : std::string();
}

using namespace campos;
inline int Inteiro(TDAOFactory& d, const char* prCampo) { return campos::Numero(d, prCampo); }
inline Currency Moeda(TDAOFactory& d, const char* prCampo) { return campos::Valor(d, prCampo); }

// The PIS or COFINS of a utility row into its C501/C505 (C601/C605) under CST and rate: a new
// entry takes the row's figures; an existing one adds the item value and, for product lines (each
// its own base and value) or a document's first row in the entry, the base and value.
template <class THolder>
void SomaContribuicao(TListaObjetos& prLista, const std::string& prCst, Currency prAliq, Currency prItem,
                      Currency prBase, Currency prValor, const std::string& prNatBC, bool prSomaBase,
                      const std::function<std::string()>& prConta) {
  // A row without a situation code makes no entry and adds nothing: its item value, base and
  // contribution stay out of the detail registers altogether.
  if (prCst.empty()) return;
  // The rate is part of the key with four places, so rows of one CST at 1.65 and at 0.65 make two
  // entries, while 1.65 and 1.6500 meet in the same one.
  const std::string k = prCst + "." + FormatFloat("0.0000", prAliq);
  const int i = prLista.IndexOf(k);
  if (i < 0) {
    // A new entry takes base and value even when prSomaBase is false; the flag matters only for
    // rows that find their entry already there. The account is asked for here alone, so it is the
    // account of the row that opened the entry that stays with it.
    auto w = std::make_unique<THolder>();
    w->Cst() = prCst;
    w->Aliq() = prAliq;
    w->VL_ITEM = prItem;
    w->Base() = prBase;
    w->Valor() = prValor;
    w->Nat() = prNatBC;
    w->COD_CTA = prConta();
    prLista.AddObject(k, std::move(w));
    return;
  }
  auto* w = prLista.Objeto<THolder>(i);
  w->VL_ITEM += prItem;
  // A document's own base and value are repeated on its rows, so adding them again would multiply
  // them. With two items of 60 and 40 and a document base of 100 on both rows, the item value
  // reaches 100 and the base stays 100, because the second row comes with prSomaBase false.
  if (prSomaBase) {
    w->Base() += prBase;
    w->Valor() += prValor;
  }
}

// Accessors that let one routine fill the PIS and the COFINS holders.
struct TPisUtil : TBlocoC_RegC601_C501 {
  std::string& Cst() { return CST_PIS; }
  Currency& Aliq() { return ALIQ_PIS; }
  Currency& Base() { return VL_BC_PIS; }
  Currency& Valor() { return VL_PIS; }
  std::string& Nat() { return NAT_BC_CRED_PIS; }
};
// Like its PIS twin it adds names and no data, which matters because GetRegC500 and GetRegC600
// read the stored objects back through the base types, not through these.
struct TCofUtil : TBlocoC_RegC605_C505 {
  std::string& Cst() { return CST_COFINS; }
  Currency& Aliq() { return ALIQ_COFINS; }
  Currency& Base() { return VL_BC_COFINS; }
  Currency& Valor() { return VL_COFINS; }
  std::string& Nat() { return NAT_BC_CRED_COF; }
};

// The processes the document cites, each once, into a C509/C609 list.
void Processos(TDAOFactory& d, int prEmp, int prChave, TListaObjetos& prLista) {
  // The processes are known only to a TDaoLanBlocoC; with another kind of source the list is left
  // as it is. The callers ask on the rows they keep of a document, so the repeats are expected
  // here.
  if (auto* wDoc = dynamic_cast<TDaoLanBlocoC*>(&d))
    AnotaProcessos<TBlocoC_RegC609_C509>(wDoc->ProcessosDocumento(prEmp, prChave), prLista);
}

// A column of a query row as text; empty for null.
std::string TextoDe(const Variant& prValor) { return prValor.IsNull() ? std::string() : prValor.AsString(); }


// The columns of a row of the block C procedure (TBlocoC::LeLinhasProcedimento's select list): the
// line's number, register, establishment and family, then the values of its fields, which each
// register reads from its own columns (ints N1..N7, texts T1..T4, dates D1 and D2, the quantity Q1,
// amounts and rates V1..V17, and N8 last).
enum : int { cColReg = 1, cColEmp = 2, cColFamilia = 3, cColN8 = 35, cColT5 = 36 };
// These helpers count from one as the column names do, over a row that counts from zero: v[0] is
// the line's number, N1 to N7 are v[4] to v[10], T1 to T4 v[11] to v[14], D1 and D2 v[15] and
// v[16], Q1 v[17], V1 to V17 v[18] to v[34]. A column added to the select list before the end
// shifts the offsets here and the indexes of the enum above.
inline const Variant& N(const std::vector<Variant>& v, int k) { return v[3 + k]; }
inline const Variant& T(const std::vector<Variant>& v, int k) { return v[10 + k]; }
inline const Variant& Dt(const std::vector<Variant>& v, int k) { return v[14 + k]; }
inline const Variant& Q1(const std::vector<Variant>& v) { return v[17]; }
inline const Variant& V(const std::vector<Variant>& v, int k) { return v[17 + k]; }

// Texts compared as the engine compares them in the run's rows (WIN1252, its default collation):
// byte by byte, the shorter one as if blanks filled it to the other's length.
int ComparaComBrancos(std::string_view a, std::string_view b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    // The bytes are compared unsigned, so accented letters of the code page come after the plain
    // ones; as signed chars they would come before. The blank filling makes "AB" equal to "AB  ",
    // and puts "AB" after "AB" followed by a control character, since a blank is the greater byte.
    const unsigned char x = k < a.size() ? static_cast<unsigned char>(a[k]) : ' ';
    const unsigned char y = k < b.size() ? static_cast<unsigned char>(b[k]) : ' ';
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// A value of four decimal places as its field writes it (null as zero).
inline arquivo::TValorCampo Q(const Variant& prValor) { return arquivo::TValorCampo::QuatroCasas(prValor); }
// An integer column; empty for null.
inline arquivo::TValorCampo InteiroOuVazio(const Variant& prValor) {
  return prValor.IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(static_cast<long long>(prValor.AsInt64()));
}
// A date column; empty for null.
inline arquivo::TValorCampo DataOuVazia(const Variant& prValor) {
  return prValor.IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(prValor.AsDateTime());
}
// A stored text as a field: pipes out, its first 255 characters, trimmed.
inline arquivo::TValorCampo TextoCampo(const Variant& prValor) { return arquivo::Texto(TextoDe(prValor)); }
// A code padded with zeros on the left to two digits, or cut to its first two (the model and the
// situation of a document).
std::string DoisDigitos(const Variant& prValor) {
  // 7 gives "07" and 55 gives "55", but 100 would be cut to "10", which is why ModeloC100 tests
  // for the stored 100 before it comes here.
  std::string w = std::to_string(prValor.AsInt64());
  if (w.size() < 2) w.insert(0, 2 - w.size(), '0');
  return w.substr(0, 2);
}

// The model of a C100 as the layout codes it: 01, 04, 55, 65, and 1B for the stored 100.
std::string ModeloC100(const Variant& prValor) { return prValor.AsInt64() == 100 ? std::string("1B") : DoisDigitos(prValor); }

// The C100 of a document: a cancelled, denied or unused number (situation 02 to 05) has only its
// identification; the others the amounts the procedure summed, the payment and freight indicators
// already in the layout's codes. An NFC-e names no participant.
std::string LinhaC100(const std::vector<Variant>& v) {
  const long long wSit = N(v, 5).AsInt64();
  // The same test empties the participant field below and decides whether the line stops after its
  // identification, so both follow from the one situation code.
  const bool wSoIdentificacao = wSit >= 2 && wSit <= 5;
  // The eight identification fields, in the layout's order: operation, issuer, participant, model,
  // situation, series, number and key. An issuer code other than 0 is written as 1.
  std::vector<arquivo::TValorCampo> w{InteiroOuVazio(N(v, 1)), N(v, 2).AsInt64() == 0 ? "0" : "1",
                                      wSoIdentificacao ? arquivo::TValorCampo() : InteiroOuVazio(N(v, 3)),
                                      ModeloC100(N(v, 4)), DoisDigitos(N(v, 5)), TextoCampo(T(v, 2)),
                                      TextoCampo(T(v, 3)), TextoCampo(T(v, 1))};
  if (wSoIdentificacao) {
    // The fields added by the resize are empty values, so the shortened document still has as many
    // separators as the register has fields.
    w.resize(registros::cC100.Campos.size());
  } else {
    // Eight more fields, then the twelve of V5 to V16 from the loop: with the eight above that
    // makes 28. The position in the vector is the position in the line, so a field put in or left
    // out here moves the ones that follow it.
    w.insert(w.end(), {DataOuVazia(Dt(v, 1)), DataOuVazia(Dt(v, 2)), Q(V(v, 1)), InteiroOuVazio(N(v, 6)), Q(V(v, 2)), Q(V(v, 3)),
                       Q(V(v, 4)), InteiroOuVazio(N(v, 7))});
    for (int k = 5; k <= 16; ++k) w.push_back(Q(V(v, k)));
  }
  return arquivo::Linha(registros::cC100, std::span<const arquivo::TValorCampo>(w));
}

// The C170 of a product line, numbered prNumItem in its document, with its product's item code and
// unit (prCadastro); prCst(kind, code) gives the text of a situation code (kind 0 ICMS, 1 IPI, 2 PIS
// and COFINS; empty for null). A line under a conversion factor names the factor's unit (T1), in
// which its quantity is. The quantity comes rounded to five places; the item's nature is its CFOP;
// the account is trimmed.
template <class TCst>
std::string LinhaC170(const std::vector<Variant>& v, int prNumItem, const std::pair<std::string, std::string>& prCadastro,
                      TCst&& prCst) {
  // (the database compares texts without their trailing blanks)
  std::string wMov = T(v, 4).IsNull() ? std::string("TRUE") : T(v, 4).AsString();
  // Without this "FALSE" padded with blanks would not be recognised below and the line would be
  // told as moving stock. A null was already taken as TRUE, and a text of blanks alone becomes
  // empty, which also gives the indicator 0.
  wMov.erase(wMov.find_last_not_of(' ') + 1);
  const std::string wConta = Trim(TextoDe(T(v, 3)));
  // The quantity goes out as a scaled integer: 1.234567 becomes 123457 and is written with five
  // places, and a null is zero. In the same list the CFOP is N2 without its last three digits, by
  // integer division: 5102001 gives 5102.
  const Variant& wQtd = Q1(v);
  // PIS and COFINS: CST, base, rate, the quantity base and rate left empty, value.
  const arquivo::TValorCampo wValores[] = {
      static_cast<long long>(prNumItem), prCadastro.first, {},
      arquivo::TValorCampo::Escalado(wQtd.IsNull() ? 0 : std::llround(wQtd.AsFloat() * 100000.0), 5),
      T(v, 1).IsNull() ? prCadastro.second : TextoUnidade(T(v, 1).AsString()),
      Q(V(v, 1)), Q(V(v, 2)), UpperCase(wMov) == "FALSE" ? "1" : "0", prCst(0, N(v, 1)),
      N(v, 2).IsNull() ? arquivo::TValorCampo() : arquivo::TValorCampo(static_cast<long long>(N(v, 2).AsInt64() / 1000)),
      TextoDe(N(v, 3)), Q(V(v, 3)), Q(V(v, 4)), Q(V(v, 5)), Q(V(v, 6)), Q(V(v, 7)), Q(V(v, 8)), {}, prCst(1, N(v, 4)), {},
      Q(V(v, 9)), Q(V(v, 10)), Q(V(v, 11)),
      prCst(2, N(v, 5)), Q(V(v, 12)), Q(V(v, 13)), {}, {}, Q(V(v, 14)),
      prCst(2, N(v, 6)), Q(V(v, 15)), Q(V(v, 16)), {}, {}, Q(V(v, 17)),
      wConta};
  return arquivo::Linha(registros::cC170, std::span<const arquivo::TValorCampo>(wValores));
}

// The other lines of the procedure, each from its own columns; empty for a register it does not hand
// over.
std::string LinhaDoProcedimento(const std::string& prReg, const std::vector<Variant>& v) {
  // C170 is absent on purpose of order: it needs the item number, the product's registration and
  // the situation texts, which LeLinhasProcedimento holds and gives to LinhaC170 directly.
  if (prReg == "C100") return LinhaC100(v);
  if (prReg == "C110") return arquivo::Linha(registros::cC110, {TextoCampo(T(v, 2)), TextoDe(T(v, 1))});
  if (prReg == "C111") return arquivo::Linha(registros::cC111, {TextoCampo(T(v, 2)), InteiroOuVazio(N(v, 1))});
  if (prReg == "C120")
    return arquivo::Linha(registros::cC120,
                          {InteiroOuVazio(N(v, 1)), TextoCampo(T(v, 2)), Q(V(v, 1)), Q(V(v, 2)), TextoCampo(T(v, 4))});
  // The procedure gives this register the base and rate form alone, so the two quantity fields of
  // PIS and of COFINS stay empty, as do the last two fields of the line. Their places must be kept
  // for the fields between them to land right.
  if (prReg == "C175")
    return arquivo::Linha(registros::cC175, {InteiroOuVazio(N(v, 1)), Q(V(v, 1)), Q(V(v, 2)), TextoDe(T(v, 2)), Q(V(v, 3)),
                                             Q(V(v, 4)), {}, {}, Q(V(v, 5)), TextoDe(T(v, 4)), Q(V(v, 6)), Q(V(v, 7)),
                                             {}, {}, Q(V(v, 8)), {}, {}});
  // The model is a constant here and not a column of the row, as the register belongs to that one
  // model.
  if (prReg == "C860")
    return arquivo::Linha(registros::cC860, {"59", TextoCampo(T(v, 2)), DataOuVazia(Dt(v, 1)), InteiroOuVazio(N(v, 1)), InteiroOuVazio(N(v, 2))});
  if (prReg == "C870")
    return arquivo::Linha(registros::cC870, {TextoDe(T(v, 1)), InteiroOuVazio(N(v, 1)), Q(V(v, 1)), Q(V(v, 2)), TextoDe(T(v, 2)),
                                             Q(V(v, 3)), Q(V(v, 4)), Q(V(v, 5)), TextoDe(T(v, 4)), Q(V(v, 6)),
                                             Q(V(v, 7)), Q(V(v, 8)), TextoCampo(T(v, 3))});
  return {};
}

}  // namespace uBlocoC_

TBlocoC::TBlocoC(TComponent* AOwner, TDaoAgregado* prDaoAgregado)
    : TBlocoPadrao(AOwner, prDaoAgregado), FBlocoC_RegC010(std::make_unique<TListaObjetos>()) {}

TBlocoC::~TBlocoC() = default;

void TBlocoC::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  // Whether the block has data is read from the count of C010 lines, so GetRegC010 must have run
  // before this method; called earlier, the block would be opened as one without movement.
  EnquadraBloco(prListaPrincipal, "C", FContaRegistros->GetQuantidadeReg("C010") > 0, [&] {
    if (!FLinhasDisco) return;
    // Lines reach FLinhasDisco only while the file itself is on disk. If the file is gone by now
    // there is nowhere to put them, and stopping is better than delivering a block C with its
    // documents missing.
    if (!FArquivoEmDisco) throw Exception("As linhas do bloco C guardadas em disco ficaram sem o arquivo que as recebe.");
    // The order is the file's order: what the main list still holds precedes the block's stored
    // lines, so it is appended first. The store is then released, so that its lines cannot be
    // appended a second time.
    FArquivoEmDisco->Acrescenta(prListaPrincipal);
    FArquivoEmDisco->Acrescenta(*FLinhasDisco);
    FLinhasDisco.reset();
  });
}

void TBlocoC::LimpaColecao() {
  FLinhasDisco.reset();
  FGuardadas.clear();
  FBlocoC_RegC010 = std::make_unique<TListaObjetos>();
  FCNPJUnico.clear();
  FEmpresa = FChave = 0;
  FCNPJEmpComparar.clear();
  FMaq = 0;
  // These two point into the list replaced above. They must be cleared along with it and with the
  // CNPJ and machine they were found by, or the next SetDadosC400 would add its figures to entries
  // that no longer exist.
  FObjEmp = nullptr;
  FObjC400 = nullptr;
}

// Finds or makes the establishment's entry, keyed by its CNPJ without signs. When FCNPJUnico is
// set it stands in for the CNPJ of whoever calls, and the establishments gather under a single
// C010. A prCodEmp of -1 means that the caller does not know the code.
TBlocoC_RegC010* TBlocoC::GetIndiceC010(const std::string& prCNPJ, int prCodEmp) {
  const std::string wCNPJ = TString_KVT::GetTiraTodosSinais(FCNPJUnico.empty() ? prCNPJ : FCNPJUnico);
  const int i = FBlocoC_RegC010->IndexOf(wCNPJ);
  if (i >= 0) {
    auto* e = FBlocoC_RegC010->Objeto<TBlocoC_RegC010>(i);
    // Made by a document walk before the procedure's lines named the establishment's code: without
    // it the procedure's C100 lines were never written under it.
    if (e->CodEmp < 0 && prCodEmp >= 0) e->CodEmp = prCodEmp;
    return e;
  }
  auto w = std::make_unique<TBlocoC_RegC010>();
  w->CNPJ = wCNPJ;
  if (prCodEmp >= 0) w->CodEmp = prCodEmp;
  // The plain pointer is taken before the move because the list becomes the owner; the object
  // itself does not change address, so callers can go on filling it.
  TBlocoC_RegC010* wPtr = w.get();
  FBlocoC_RegC010->AddObject(wCNPJ, std::move(w));
  return wPtr;
}

void TBlocoC::Informa(const std::string& prTexto, const std::string& prTitulo) {
  // Without a list to receive them the messages are dropped and the walk goes on; what is reported
  // here never stops the export.
  if (TInconsistencias_KVT* wLista = Inconsistencias()) wLista->Add_Informativo(prTexto, prTitulo, true);
}

// The access key of a document that is not cancelled, against its participant (issued by it) or the
// company (own issue). The emission period is the year and month of the issue date (YYMM).
void TBlocoC::ConfereChave(TDAOFactory& d, const std::string& prTipo, const std::string& prChave) {
  namespace n = uBlocoC_;
  // The key is compared by its characters without separators. An empty one is reported and ends
  // the check, since there is nothing left to compare.
  const std::string wChaveNFe = Trim(TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVENFE")));
  const std::string wInicio = "Lançamento de " + prTipo + " chave: " + prChave + " - ";
  if (wChaveNFe.empty()) {
    Informa(wInicio + "Não possui número de chave NF-e informado.", "Registro C100 - Nota fiscal");
    return;
  }
  const int wEmitente = n::Inteiro(d, "BDEMITENTE");
  // The issuer decides whose state and CNPJ the key must carry. With the column absent, null or
  // other than 0 and 1 there is no way to choose, so the check ends without a message.
  if (d.FindField("BDEMITENTE") == nullptr || d.FN("BDEMITENTE").IsNull() || (wEmitente != 0 && wEmitente != 1))
    return;
  std::string wUF, wCNPJ;
  // 1 takes the participant's data from the document's own row, 0 the company's by FEmpresa, which
  // SetDadosC100 therefore sets before calling here. A company that is not found leaves both texts
  // empty for the validation below.
  if (wEmitente == 1) {
    wUF = n::Texto(d, "BDSIGLAUF");
    wCNPJ = TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCGCTER"));
  } else if (FDaoAgregado->FDAOEmpresa && FDaoAgregado->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FEmpresa)})) {
    wUF = n::Texto(*FDaoAgregado->FDAOEmpresa, "BDSIGLAUF");
    wCNPJ = TString_KVT::GetTiraTodosSinais(n::Texto(*FDaoAgregado->FDAOEmpresa, "BDCNPJEMP"));
  }
  std::string wPeriodo;
  // March 2024 gives "2403". A document without an issue date passes an empty period.
  if (!d.FN("BDDATAEMISSAO").IsNull()) {
    const TDateTime wData = d.FN("BDDATAEMISSAO").AsDateTime();
    wPeriodo = FormatDateTime("yymm", wData);
  }
  const std::string wMsg = TChaveNFE::IsChaveNFEValida(wChaveNFe, wUF, wPeriodo, wCNPJ, n::Texto(d, "BDMODELO"),
                                                       n::Texto(d, "BDSERIE"), n::Texto(d, "BDNUMDOCINI"));
  // The validation answers with the text of what it found, and an empty text means that it has
  // nothing to tell.
  if (!wMsg.empty()) Informa(wInicio + wMsg + ".", "Registro C100 - Nota fiscal");
}

// Walks one goods document without writing its lines: those come from the procedure through
// GetRegExternal. What is done here is recording the document under its establishment, so that a
// C010 is opened for it, checking it, and telling block 0 the participant, texts, CFOPs, products
// and accounts that the lines will cite.
void TBlocoC::SetDadosC100(bool /*prExportaC175*/) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  const int wOper = n::Inteiro(d, "BDIND_OPER");
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(wOper);
  // With values alone being exported, a document whose PIS and COFINS sum to zero leaves before it
  // touches establishment or registries, so nothing is declared on its account. The cursor is not
  // moved on this path; the walk over the lines below is what moves it.
  if (wSoComValores && d.FN("BDVLRTOTPISPROD").AsCurrency() + d.FN("BDVLRTOTCOFINSPROD").AsCurrency() == Currency())
    return;
  // Both members are set before anything else uses the document: ConfereChave looks up the company
  // by FEmpresa, and the line walk below recognises the document by the pair.
  FEmpresa = d.FN("BDCODEMP").AsInteger();
  FChave = d.FN("BDCHAVE").AsInteger();
  const std::string wTipo = wOper == 0 ? "entrada" : "saída";
  const std::string wChave = Trim(d.FN("BDCHAVE").AsString());
  const bool wCancelada = TVerificaoNotasCanceladas::IsCancelada(n::Inteiro(d, "BDCODSITNF"));
  // A cancelled number is expected to have no products, so it is not reported.
  if (!wSoComValores && !wCancelada && n::Inteiro(d, "BDQTDEPROD") == 0)
    Informa("Lançamento de " + wTipo + " chave: " + wChave + " - Sem produtos lançados.", "Registro C100 - Nota fiscal");

  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  // The object stored is an empty marker. GetRegC010 looks at the count of the list and not at its
  // contents, and the count is what keeps the establishment's C010 in the file.
  wEstab->Reg_C100.AddObject(IntToStr(FEmpresa) + "|" + IntToStr(FChave), std::make_unique<n::TDocumentoC100>());

  const int wModelo = n::Inteiro(d, "BDMODELO");
  if (!wCancelada && (wModelo == 55 || wModelo == 57 || wModelo == 63 || wModelo == 67)) ConfereChave(d, wTipo, wChave);

  // 0150 declares the participant only when the C100 names it: a cancelled, denied or unused number
  // and an NFC-e name none.
  if (wBloco0 && !wCancelada && wModelo != 65)
    wBloco0->SetSearchParticipante(FEmpresa, d, FDaoAgregado->GetCidadeIBGE(n::Inteiro(d, "BDCODCID"), false));
  // The C100 of such a number stops at its identification, so it cites no text, product, CFOP or
  // account, and none may be declared for it. This has to stay ahead of the registrations below.
  if (wCancelada) return;

  // Complementary texts of the document (0450), each once.
  TDaoLanBlocoC* wDoc = dynamic_cast<TDaoLanBlocoC*>(&d);
  // The search leaves the texts' cursor on the document's first row and the loop reads on while
  // company and key stay the same, which relies on the rows of one document being together.
  if (wBloco0 && wDoc && wDoc->GetDaoC110() &&
      wDoc->GetDaoC110()->SearchKey("BDCODEMP;BDCHAVE", {Variant(FEmpresa), Variant(FChave)})) {
    TDAOFactory& c = *wDoc->GetDaoC110();
    std::set<std::string> wVistos;
    for (; !c.Eof() && c.FN("BDCODEMP").AsInteger() == FEmpresa && c.FN("BDCHAVE").AsInteger() == FChave; c.Next()) {
      const std::string wCod = c.FN("BDCODINFCOM").AsString();
      // The set lasts for this document alone. The same code in another document is handed to
      // block 0 again.
      if (wVistos.insert(wCod).second)
        wBloco0->SetSearchInfComplementar(FEmpresa, wCod, c.FN("BDDESCINFCOM").AsString());
    }
  }

  // The product lines, row by row, until the next document: a document that comes as one row has
  // them in the lines dataset, the others in its own rows.
  TDAOFactory* wLinhas = &d;
  // Taken before the cursor can move: in the one-row case d.Next() below already leaves d on
  // another document, and from there on the operation, type, key and parent company must come from
  // these locals.
  const int wMatriz = n::Inteiro(d, "BDCODMATRIZ");
  if (wDoc && wDoc->GetDaoLinhas() && n::Inteiro(d, "BDPORDOCUMENTO") == 1) {
    wLinhas = wDoc->GetDaoLinhas();
    FDaoAgregado->FTemProduto = true;
    wDoc->LinhasDocumento(wMatriz, FEmpresa, FChave);
    // The document's single row is used up, so the main cursor goes on at once; the loop below
    // then moves the lines dataset. When the lines are the document's own rows, the loop itself
    // does this moving.
    d.Next();
  }
  TDAOFactory& l = *wLinhas;
  // The lines dataset is also checked against the parent company, besides establishment and key.
  // For the document's own rows that comparison is left out, as the cursor is already inside the
  // document.
  auto MesmoDocumento = [&] {
    return !l.Eof() && l.FN("BDCODEMP").AsInteger() == FEmpresa && l.FN("BDCHAVE").AsInteger() == FChave &&
           (&l == &d || l.FN("BDCODMATRIZ").AsInteger() == wMatriz);
  };
  bool wPrimeira = true;
  int wOrdemAnterior = 0;
  for (; MesmoDocumento(); l.Next()) {
    TField& wCstPis = l.FN("BDCODCSTPIS");
    TField& wCstCof = l.FN("BDCODCSTCOF");
    // Null against a code is a difference as well, but two nulls are not. CST 50 for PIS with 53
    // for COFINS gives a message, and one comes for each line in that state.
    if (wCstPis.IsNull() != wCstCof.IsNull() || (!wCstPis.IsNull() && wCstPis.AsInteger() != wCstCof.AsInteger()))
      Informa("Lançamento de " + wTipo + " chave: " + wChave + " - Produtos com CST de PIS diferente da CST de Cofins.",
              "Registro C170 - Item da nota fiscal de " + wTipo);
    FDaoAgregado->FTemProduto = true;
    const int wOrdem = n::Inteiro(l, "BDORDEM");
    // An item can take several rows, and its CFOP is registered at the first of them. wPrimeira is
    // needed beside the comparison because the previous order starts at 0, and an item numbered 0
    // would otherwise be taken as already seen.
    if (wBloco0 && (wPrimeira || wOrdem != wOrdemAnterior)) wBloco0->SetSearchCFOP(FEmpresa, n::Inteiro(l, "BDCODNAT"));
    wPrimeira = false;
    wOrdemAnterior = wOrdem;
    // A row without a product line stands for the item alone: its CFOP was registered above and
    // there is no product or account to declare.
    if (l.FN("BDORDEMPRO").IsNull()) continue;
    const bool wSaida = wOper == 1;
    const char* wReg = wSaida ? "C170 na saída" : "C170 na entrada";
    // The document's own rows carry the registration and the account in their columns. An exit
    // takes the credit side and an entry the debit side, here and in the names of the columns for
    // the year and the reference account.
    if (&l == &d) {
      if (wBloco0)
        wBloco0->SetSearchProduto(FEmpresa, n::Inteiro(l, "BDCODPROD"), GetCodProdSaidaSetSearch(l),
                                  n::Texto(l, "BDAPEUNIMED"), n::Texto(l, "BDDESCUNIMED"));
      fGuardaCODCTA(n::Texto(l, wSaida ? "BDCREDITO" : "BDDEBITO"),
                    n::Texto(l, wSaida ? "BDANOCREDITO" : "BDANODEBITO"), n::Texto(l, "BDCODPLAPADRAO"),
                    n::Texto(l, wSaida ? "BDCREDITOREF" : "BDDEBITOREF"),
                    n::Texto(l, wSaida ? "BDCREDITOPLAPADRAOREF" : "BDDEBITOPLAPADRAOREF"), n::Texto(l, "BDCTALON"),
                    wReg, wChave, n::Texto(l, "BDCODCTA"));
      continue;
    }
    // A line of the lines dataset carries only the codes: the registration and the account come
    // from the walk's memory of them.
    static const TDaoLanBlocoC::TProdutoLinha wSemCadastro;
    // The empty constants stand in for a line without product or without account, so the walk's
    // memory is not asked for a null code and the calls below simply receive empty texts.
    static const TDaoLanBlocoC::TContaLinha wSemConta;
    TField& wProd = l.FN("BDCODPROD");
    const auto& p = wProd.IsNull() ? wSemCadastro : wDoc->ProdutoLinha(n::Inteiro(l, "BDCODEMPDOC"), wProd.AsInteger());
    if (wBloco0) wBloco0->SetSearchProduto(FEmpresa, n::Inteiro(l, "BDCODPROD"), p.CodSaida, p.Unidade, p.DescUnidade);
    TField& wPlano = l.FN("BDCODPLAPADRAO");
    TField& wConta = l.FN("BDCODTPLA");
    const auto& c = wPlano.IsNull() || wConta.IsNull() ? wSemConta : wDoc->ContaLinha(wPlano.AsInteger(), wConta.AsInteger());
    // An account that brings no year of its own is registered under the year the document was
    // issued.
    fGuardaCODCTA(wConta.AsString(), c.Ano.empty() ? n::Texto(l, "BDANOEMISSAO") : c.Ano, wPlano.AsString(), c.ContaRef,
                  c.PlaPadraoRef, c.CtaLon, wReg, wChave, n::Texto(l, "BDCODCTA"));
  }
}

// One utility document bought. Each item counts once in VL_DOC and VL_ICMS; for an electricity
// NF-e the PIS/COFINS are its product lines' (C501/C505 by CST and rate, each line adding its base
// and value), else the document's (once).
void TBlocoC::SetDadosC500() {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  const int wEmp = d.FN("BDCODEMP").AsInteger(), wChave = d.FN("BDCHAVE").AsInteger();
  const int wModelo = n::Inteiro(d, "BDMODELO");
  const std::string wNat = Trim(n::Texto(d, "BDCODNAT"));
  // Decided once by the first row and kept for the document. The comparison is by prefix:
  // "1252001" qualifies and "2125" does not.
  const bool wProdutos = wModelo == 55 && (wNat.rfind("125", 0) == 0 || wNat.rfind("225", 0) == 0);
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  bool wTemItem = false, wPrimeira = true;
  int wUltimoItem = 0;
  // The loop ends with the cursor on the first row of the next document, so the caller must not
  // advance it again.
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    const int wItem = n::Inteiro(d, "BDORDEM");
    const bool wMesmoItem = wTemItem && wItem == wUltimoItem;
    // Without product lines, further rows of an item repeat the same amounts and are passed over.
    // An item is recognised by comparing with the previous row kept, so its rows must be
    // consecutive.
    if (!wProdutos && wMesmoItem) continue;
    const Currency wPisDoc = wProdutos ? n::Moeda(d, "BDVLRTOTPISPROD") : n::Moeda(d, "BDVLRPISC500");
    const Currency wCofDoc = wProdutos ? n::Moeda(d, "BDVLRTOTCOFINSPROD") : n::Moeda(d, "BDVLRCOFINSC500");
    // Rows dropped here leave wPrimeira and wTemItem as they were, so the first row that is kept
    // still counts as the document's first.
    if (wSoComValores && wPisDoc + wCofDoc == Currency()) continue;
    // The key is what identifies the document on paper, not the system's own key: entries with the
    // same date, participant, series, species, number and model share one C500.
    const std::string k = FormatDateTime("dd/mm/yyyy", n::Data(d, "BDDATAENTRADAENT")) + "|" + n::Texto(d, "BDCODTER") +
                          "|" + n::Texto(d, "BDSERIE") + "|" + n::Texto(d, "BDSUBSERIE") + "|" +
                          n::Texto(d, "BDESPECIE") + "|" + n::Texto(d, "BDNUMDOCINI") + "|" + n::Texto(d, "BDMODELO");
    const int i = wEstab->Reg_C500.IndexOf(k);
    TListaC500_C600* h;
    if (i < 0) {
      auto w = std::make_unique<TListaC500_C600>();
      w->ESP = n::Texto(d, "BDESPECIE");
      w->COD_PART = n::Inteiro(d, "BDCODTER");
      w->COD_MOD = wModelo;
      w->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
      w->COD_SIT = n::Inteiro(d, "BDCODSITNF");
      w->SER = n::Texto(d, "BDSERIE");
      w->SUB = n::Texto(d, "BDSUBSERIE");
      w->NUM_DOC = StrToIntDef(Trim(n::Texto(d, "BDNUMDOCINI")), 0);
      w->DT_DOC = n::Data(d, "BDDATAEMISSAO");
      w->DT_ENT = n::Data(d, "BDDATAENTRADAENT");
      // The first item's amounts come in with the new entry and those of later items are added
      // below. PIS and COFINS are totals of the document and are set here alone: with items of 60
      // and 40, VL_DOC reaches 100 while VL_PIS stays at the total read from the first row.
      w->VL_DOC = n::Moeda(d, "BDVLRCONTAB");
      w->VL_ICMS = n::Moeda(d, "BDVLRICMS");
      w->COD_INF = Trim(n::Texto(d, "BDCODINFCOMC500"));
      w->VL_PIS = wPisDoc;
      w->VL_COFINS = wCofDoc;
      w->ANOEMISSAO = n::Inteiro(d, "BDANOEMISSAO");
      w->CHV_DOCe = TString_KVT::GetTiraTodosSinais(n::Texto(d, "BDCHAVENFE"));
      h = w.get();
      wEstab->Reg_C500.AddObject(k, std::move(w));
    } else {
      h = wEstab->Reg_C500.Objeto<TListaC500_C600>(i);
      // Further product rows of one item repeat its accounting value and ICMS; adding them would
      // count the item once per product.
      if (!wMesmoItem) {
        h->VL_DOC += n::Moeda(d, "BDVLRCONTAB");
        h->VL_ICMS += n::Moeda(d, "BDVLRICMS");
      }
    }
    // Registers the debit account, as this is a purchase, and gives back its long code for the
    // detail line. It is handed over as a function so that the registration happens only when
    // SomaContribuicao opens a new entry.
    auto wConta = [&](const char* prReg) {
      TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDDEBITO"), n::Texto(d, "BDANODEBITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                  n::Texto(d, "BDDEBITOREF"), n::Texto(d, "BDDEBITOPLAPADRAOREF"),
                                  n::Texto(d, "BDCTALON"), prReg, n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODTPLA"));
      return c ? c->CTALON : std::string();
    };
    if (wProdutos) {
      // An item without product lines has been counted in the document's values above but has no
      // CST, base or rate of its own to add to the details.
      if (!d.FN("BDORDEMPRO").IsNull()) {
        const std::string wNatBC = Trim(n::Texto(d, "BDNATBC"));
        n::SomaContribuicao<n::TPisUtil>(h->Reg_C501, n::Cst(d, "BDCODCSTPIS"), n::Moeda(d, "BDALIQPIS"),
                                         n::Moeda(d, "BDVLRITEM"), n::Moeda(d, "BDBCPIS"), n::Moeda(d, "BDVLRPIS"),
                                         wNatBC, true, [&] { return wConta("C501"); });
        n::SomaContribuicao<n::TCofUtil>(h->Reg_C505, n::Cst(d, "BDCODCSTCOF"), n::Moeda(d, "BDALIQCOFINS"),
                                         n::Moeda(d, "BDVLRITEM"), n::Moeda(d, "BDBCCOFINS"),
                                         n::Moeda(d, "BDVLRCOFINS"), wNatBC, true, [&] { return wConta("C505"); });
      }
    } else {
      const std::string wNatBC = Trim(n::Texto(d, "BDNAT_BC_CREDC500"));
      n::SomaContribuicao<n::TPisUtil>(h->Reg_C501, n::Cst(d, "BDCSTPISC500"), n::Moeda(d, "BDALIQ_PISC500"),
                                       n::Moeda(d, "BDVLRCONTAB"), n::Moeda(d, "BDVL_BC_PISC500"),
                                       n::Moeda(d, "BDVLRPISC500"), wNatBC, wPrimeira, [&] { return wConta("C501"); });
      n::SomaContribuicao<n::TCofUtil>(h->Reg_C505, n::Cst(d, "BDCSTCOFC500"), n::Moeda(d, "BDALIQ_COFC500"),
                                       n::Moeda(d, "BDVLRCONTAB"), n::Moeda(d, "BDVL_BC_COFC500"),
                                       n::Moeda(d, "BDVLRCOFINSC500"), wNatBC, wPrimeira,
                                       [&] { return wConta("C505"); });
    }
    n::Processos(d, wEmp, wChave, h->Reg_C509);
    if (wBloco0) {
      const std::string wInf = Trim(n::Texto(d, "BDCODINFCOMC500"));
      if (!wInf.empty()) wBloco0->SetSearchInfComplementar(wEmp, wInf, n::Texto(d, "BDDESCINFCOMC500"));
      // The participant is the same on the document's rows, so the first one kept is enough; the
      // complementary text is looked at on each kept row.
      if (wPrimeira)
        wBloco0->SetSearchParticipante(wEmp, d, FDaoAgregado->GetCidadeIBGE(n::Inteiro(d, "BDCODCID"), false));
    }
    wPrimeira = false;
    wTemItem = true;
    wUltimoItem = wItem;
  }
}

// One utility document sold into its C600 (one per document: QTD_CONS counts documents), the ICMS
// base in its field; the document's PIS/COFINS once, a product line's by line.
void TBlocoC::SetDadosC600(bool prIs0900) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  const int wEmp = d.FN("BDCODEMP").AsInteger(), wChave = d.FN("BDCHAVE").AsInteger();
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  bool wPrimeira = true, wTemItem = false;
  int wUltimoItem = 0;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    // Decided row by row here, unlike in SetDadosC500: a row with a product line brings its own
    // contributions, one without it those of the whole document.
    const bool wProduto = !d.FN("BDORDEMPRO").IsNull();
    if (wSoComValores &&
        (wProduto ? n::Moeda(d, "BDVLRPIS") + n::Moeda(d, "BDVLRCOFINS")
                  : n::Moeda(d, "BDVLRPISC600") + n::Moeda(d, "BDVLRCOFINSC600")) == Currency())
      continue;
    const int wItem = n::Inteiro(d, "BDORDEM");
    // Skipped rows do not update the last item seen, so an item whose first row was dropped for
    // lack of values still counts its amounts on the first row that is kept.
    const bool wItemNovo = !wTemItem || wItem != wUltimoItem;
    const int wCid = n::Inteiro(d, "BDCODCIDD600");
    // The participant is not in the key. Documents that agree on date, model, city, series, number
    // and consumption class are consolidated in one line, which is what QTD_CONS counts.
    const std::string k = FormatDateTime("dd/mm/yyyy", n::Data(d, "BDDATAEMISSAO")) + "|" + n::Texto(d, "BDMODELO") +
                          "|" + IntToStr(wCid) + "|" + n::Texto(d, "BDSERIE") + "|" + n::Texto(d, "BDSUBSERIE") + "|" +
                          n::Texto(d, "BDNUMDOCINI") + "|" + n::Texto(d, "BDCODCONS");
    const int i = wEstab->Reg_C600.IndexOf(k);
    TListaC500_C600* h;
    // Three product rows of one item add three PIS values but a single accounting value. On rows
    // without a product the document's PIS enters with the first kept row, and later ones add
    // zero.
    const Currency wPis = wProduto ? n::Moeda(d, "BDVLRPIS") : (wPrimeira ? n::Moeda(d, "BDVLRPISC600") : Currency());
    const Currency wCof =
        wProduto ? n::Moeda(d, "BDVLRCOFINS") : (wPrimeira ? n::Moeda(d, "BDVLRCOFINSC600") : Currency());
    // The document's own amounts once, the item's once per item.
    const Currency wDoc = wItemNovo ? n::Moeda(d, "BDVLRCONTAB") : Currency();
    const Currency wICMS = wItemNovo ? n::Moeda(d, "BDVLRICMS") : Currency();
    const Currency wBC = wItemNovo ? n::Moeda(d, "BDBASEICMS") : Currency();
    const Currency wNT = wItemNovo ? n::Moeda(d, "BDISENTASICMS") + n::Moeda(d, "BDOUTRASICMS") : Currency();
    const Currency wST = wItemNovo ? n::Moeda(d, "BDBASEST") : Currency();
    const Currency wVST = wItemNovo ? n::Moeda(d, "BDVLRST") : Currency();
    const Currency wDesc = wItemNovo ? n::Moeda(d, "BDDESCONTO") : Currency();
    auto wDoDocumento = [&](const char* prCampo) { return wPrimeira ? n::Moeda(d, prCampo) : Currency(); };
    if (i < 0) {
      auto w = std::make_unique<TListaC500_C600>();
      // The entry is born with its first document counted; for an entry found later the count goes
      // up on the first kept row of another document, not on its further rows.
      w->QTD_CONS = 1;
      w->COD_CONS = n::Inteiro(d, "BDCODCONS");
      w->COD_PART = n::Inteiro(d, "BDCODTER");
      w->COD_MOD = n::Inteiro(d, "BDMODELO");
      w->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
      w->COD_MUN = FDaoAgregado->GetCidadeIBGE(wCid, false);
      w->COD_CID = wCid;
      w->COD_SIT = n::Inteiro(d, "BDCODSITNF");
      w->SER = n::Texto(d, "BDSERIE");
      w->SUB = n::Texto(d, "BDSUBSERIE");
      w->NUM_DOC = StrToIntDef(Trim(n::Texto(d, "BDNUMDOCINI")), 0);
      w->DT_DOC = w->DT_ENT = n::Data(d, "BDDATAEMISSAO");
      h = w.get();
      wEstab->Reg_C600.AddObject(k, std::move(w));
      if (wBloco0) {
        const std::string wInf = Trim(n::Texto(d, "BDCODINFCOMC600"));
        if (!wInf.empty()) wBloco0->SetSearchInfComplementar(wEmp, wInf, n::Texto(d, "BDDESCINFCOMC600"));
      }
    } else {
      h = wEstab->Reg_C600.Objeto<TListaC500_C600>(i);
      if (wPrimeira) ++h->QTD_CONS;
    }
    // These sums run for a new entry too, which is why its creation above leaves the amounts
    // alone. Filling them there as well would count the first row twice.
    h->VL_DOC += wDoc;
    h->VL_ICMS += wICMS;
    h->VL_BC_ICMS += wBC;
    h->VL_PIS += wPis;
    h->VL_COFINS += wCof;
    h->VL_DESCONTO += wDesc;
    h->VL_FORN += wDoDocumento("BDVLRCONSFOR");
    h->VL_SERV_NT += wNT;
    h->VL_TERC += wDoDocumento("BDVLRCOBTER");
    h->VL_DA += wDoDocumento("BDVLRDESPACE");
    h->VL_BC_ICMS_ST += wST;
    h->VL_ICMS_ST += wVST;
    auto wConta = [&](const char* prReg, const char* prCodigo) {
      TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                  n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                  n::Texto(d, "BDCTALON"), prReg, n::Texto(d, "BDCHAVE"), n::Texto(d, prCodigo));
      return c ? c->CTALON : std::string();
    };
    if (wProduto) {
      n::SomaContribuicao<n::TPisUtil>(h->Reg_C601, n::Cst(d, "BDCODCSTPIS"), n::Moeda(d, "BDALIQPIS"),
                                       n::Moeda(d, "BDVLRITEM"), n::Moeda(d, "BDBCPIS"), n::Moeda(d, "BDVLRPIS"), "",
                                       true, [&] { return wConta("C601", "BDCODTPLA"); });
      n::SomaContribuicao<n::TCofUtil>(h->Reg_C605, n::Cst(d, "BDCODCSTCOF"), n::Moeda(d, "BDALIQCOFINS"),
                                       n::Moeda(d, "BDVLRITEM"), n::Moeda(d, "BDBCCOFINS"), n::Moeda(d, "BDVLRCOFINS"),
                                       "", true, [&] { return wConta("C605", "BDCODCTA"); });
      // The COFINS code alone decides, so a line enters the gross revenue once and not once per
      // contribution. Codes 1 to 9 count, and rows without a product line add no revenue here.
      const int wCst = n::Inteiro(d, "BDCODCSTCOF");
      if (prIs0900 && wBloco0 && wCst >= 1 && wCst <= 9) wBloco0->FValorRecBrutaBlocoC += n::Moeda(d, "BDVLRITEM");
    } else {
      // Rows without a product line have no account, so the detail gets an empty one. The
      // contribution passed is already zero after the first kept row, and wPrimeira keeps the base
      // from being added again.
      n::SomaContribuicao<n::TPisUtil>(h->Reg_C601, n::Cst(d, "BDCSTPISC600"), n::Moeda(d, "BDALIQ_PISC600"),
                                       n::Moeda(d, "BDVLRCONTAB"), n::Moeda(d, "BDVL_BC_PISC600"), wPis, "",
                                       wPrimeira, [] { return std::string(); });
      n::SomaContribuicao<n::TCofUtil>(h->Reg_C605, n::Cst(d, "BDCSTCOFC600"), n::Moeda(d, "BDALIQ_COFC600"),
                                       n::Moeda(d, "BDVLRCONTAB"), n::Moeda(d, "BDVL_BC_COFC600"), wCof, "",
                                       wPrimeira, [] { return std::string(); });
    }
    n::Processos(d, wEmp, wChave, h->Reg_C609);
    wPrimeira = false;
    wTemItem = true;
    wUltimoItem = wItem;
  }
}

// One consumer sales note (model 02): the establishment's one C380 spans its dates and numbers;
// each product line joins the C381/C385 of its CST, item and rate. For 0900, the lines of CST 01 to
// 09 are gross revenue and the note's accounting value beyond its lines' is not.
void TBlocoC::SetDadosC380(bool prIs0900) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wBlocoM = static_cast<TBlocoM*>(FBlocoM);
  const int wEmp = d.FN("BDCODEMP").AsInteger(), wChave = d.FN("BDCHAVE").AsInteger();
  FEmpresa = wEmp;
  FChave = wChave;
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  // The dropped note is still walked to its end, so the cursor is left on the next note as on the
  // normal path, and FTemProduto still tells that the period had rows.
  if (wSoComValores && d.FN("BDVLRTOTPISPROD").AsCurrency() + d.FN("BDVLRTOTCOFINSPROD").AsCurrency() == Currency()) {
    for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) FDaoAgregado->FTemProduto = true;
    return;
  }
  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  TBlocoC_RegC380* h;
  // The fixed key "1" is what makes the establishment have a single C380: later notes find it and
  // widen its range of dates and numbers.
  if (const int i = wEstab->Reg_C380.IndexOf("1"); i >= 0) {
    h = wEstab->Reg_C380.Objeto<TBlocoC_RegC380>(i);
  } else {
    auto w = std::make_unique<TBlocoC_RegC380>();
    // The smallest number is found by comparing downwards, so it starts at the greatest int; from
    // zero no note would ever lower it.
    w->NUM_DOC_INI = std::numeric_limits<int>::max();
    h = w.get();
    wEstab->Reg_C380.AddObject("1", std::move(w));
  }
  h->COD_MOD = n::Inteiro(d, "BDMODELO");
  h->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
  const TDateTime wData = n::Data(d, "BDDATAEMISSAO");
  if (h->DT_DOC_INI == TDateTime() || wData < h->DT_DOC_INI) h->DT_DOC_INI = wData;
  if (wData > h->DT_DOC_FIN) h->DT_DOC_FIN = wData;
  const int wIni = StrToIntDef(Trim(n::Texto(d, "BDNUMDOCINI")), 0);
  // A note without a final number covers just itself: with 120 as the initial one both ends are
  // 120. A number that cannot be read counts as 0.
  const int wFim = StrToIntDef(Trim(n::Texto(d, "BDNUMDOCFIM")), wIni);
  if (wIni < h->NUM_DOC_INI) h->NUM_DOC_INI = wIni;
  if (wFim > h->NUM_DOC_FIN) h->NUM_DOC_FIN = wFim;
  Currency wContab, wLinhas;
  bool wTemItem = false;
  int wUltimoItem = 0;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    const int wItem = n::Inteiro(d, "BDORDEM");
    // The accounting value belongs to the item and repeats on its product rows, so it is added
    // when the item changes. The lines' own values go to wLinhas, and the difference between the
    // two sums is settled after the loop.
    if (!wTemItem || wItem != wUltimoItem) wContab += n::Moeda(d, "BDVLRCONTAB");
    wTemItem = true;
    wUltimoItem = wItem;
    // An item without product lines stays in wContab alone, so its whole value ends up in the
    // difference computed at the end.
    if (d.FN("BDORDEMPRO").IsNull()) continue;
    const std::string wCod = GetCodProdSaida(d);
    const Currency wItemValor = n::Moeda(d, "BDVLRITEM");
    // Model 02 is not in the exits' block M source: its lines feed M400/M800 here.
    const std::string wNatRec = FDaoAgregado->GetNaturezaReceita(n::Texto(d, "BDNATREC"));
    // Lines of whatever CST are summed here. One outside 01 to 09 therefore enters neither the
    // gross revenue nor the remainder given to 0900.
    wLinhas += wItemValor;
    auto wConta = [&]() {
      TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                  n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                  n::Texto(d, "BDCTALON"), "C381", n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODTPLA"));
      return c ? c->CTALON : std::string();
    };
    {
      const std::string wCst = n::Cst(d, "BDCODCSTPIS");
      const Currency wAliq = n::Moeda(d, "BDALIQPIS");
      // Item and rate are both in the key, so one item sold at two rates keeps two lines, each
      // with its own base and value. Two notes with the same three parts add up in one.
      const std::string k = wCst + "|" + wCod + "|" + FormatFloat("0.0000", wAliq);
      const int j = h->REG_C381.IndexOf(k);
      TBlocoC_RegC381* c;
      if (j < 0) {
        auto w = std::make_unique<TBlocoC_RegC381>();
        c = w.get();
        h->REG_C381.AddObject(k, std::move(w));
      } else {
        c = h->REG_C381.Objeto<TBlocoC_RegC381>(j);
      }
      c->CST_PIS = wCst;
      c->COD_ITEM = wCod;
      c->ALIQ_PIS = wAliq;
      c->VL_ITEM += wItemValor;
      c->VL_BC_PIS += n::Moeda(d, "BDBCPIS");
      c->VL_PIS += n::Moeda(d, "BDVLRPIS");
      // A later row with an account replaces the one already there, but a row without one leaves
      // it in place.
      if (const std::string wCta = wConta(); !wCta.empty()) c->COD_CTA = wCta;
      // The collector is fed with the row's value and not with the running total of the line;
      // passing c->VL_ITEM would count earlier rows again.
      if (wBlocoM) wBlocoM->SetDadosM400(wCst, wNatRec, wAliq, wItemValor);
    }
    {
      const std::string wCst = n::Cst(d, "BDCODCSTCOF");
      const Currency wAliq = n::Moeda(d, "BDALIQCOFINS");
      const std::string k = wCst + "|" + wCod + "|" + FormatFloat("0.0000", wAliq);
      const int j = h->REG_C385.IndexOf(k);
      TBlocoC_RegC385* c;
      if (j < 0) {
        auto w = std::make_unique<TBlocoC_RegC385>();
        c = w.get();
        h->REG_C385.AddObject(k, std::move(w));
      } else {
        c = h->REG_C385.Objeto<TBlocoC_RegC385>(j);
      }
      c->CST_COFINS = wCst;
      c->COD_ITEM = wCod;
      c->ALIQ_COFINS = wAliq;
      c->VL_ITEM += wItemValor;
      c->VL_BC_COFINS += n::Moeda(d, "BDBCCOFINS");
      c->VL_COFINS += n::Moeda(d, "BDVLRCOFINS");
      if (const std::string wCta = wConta(); !wCta.empty()) c->COD_CTA = wCta;
      const int wCstCof = StrToIntDef(wCst, 0);
      // Asked in the COFINS half only, so that the line's value is counted once although both
      // halves handle it.
      if (prIs0900 && wBloco0 && wCstCof >= 1 && wCstCof <= 9) wBloco0->FValorRecBrutaBlocoC += wItemValor;
      if (wBlocoM) wBlocoM->SetDadosM800(wCst, wNatRec, wAliq, wItemValor);
    }
    if (wBloco0)
      wBloco0->SetSearchProduto(wEmp, n::Inteiro(d, "BDCODPROD"), GetCodProdSaidaSetSearch(d), n::Texto(d, "BDAPEUNIMED"),
                                n::Texto(d, "BDDESCUNIMED"));
  }
  h->VL_DOC += wContab;
  // An accounting value of 100 with lines of 60 and 30 gives 10 to the revenue that is not gross.
  // When the lines reach or exceed the accounting value nothing is added, and nothing is taken
  // back.
  if (prIs0900 && wBloco0 && wContab - wLinhas > Currency()) wBloco0->FValorRecNaoBrutaBlocoC += wContab - wLinhas;
}

// Turns one purchase into a C395 of its own with its product lines as C396. Nothing is
// consolidated: the document is built apart and joins the establishment only if a line was kept,
// and GetRegC395 writes it later.
void TBlocoC::SetDadosC395(bool prExBCPisCof) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  const int wEmp = d.FN("BDCODEMP").AsInteger(), wChave = d.FN("BDCHAVE").AsInteger();
  FEmpresa = wEmp;
  FChave = wChave;
  const bool wSoComValores = FDaoAgregado->GetExportaNFComVal(n::Inteiro(d, "BDIND_OPER"));
  const bool wSemValores =
      wSoComValores && d.FN("BDVLRTOTPISPROD").AsCurrency() + d.FN("BDVLRTOTCOFINSPROD").AsCurrency() == Currency();
  TBlocoC_RegC010* wEstab = GetIndiceC010(n::Texto(d, "BDCNPJEMP"), -1);
  auto h = std::make_unique<TBlocoC_RegC395>();
  h->COD_MOD = n::Inteiro(d, "BDMODELO");
  h->COD_MODSTR = n::Texto(d, "BDMODELOSTR");
  h->COD_PART = n::Inteiro(d, "BDCODTER");
  h->SER = n::Texto(d, "BDSERIE");
  h->SUB_SER = n::Texto(d, "BDSUBSERIE");
  h->NUM_DOC = StrToIntDef(Trim(n::Texto(d, "BDNUMDOCINI")), 0);
  h->DT_DOC = n::Data(d, "BDDATAEMISSAO");
  // Held as a floating value in this register and turned back into Currency by GetRegC395, which
  // brings it to four places again.
  h->VL_DOC = n::Moeda(d, "BDVALORNOTA").ToDouble();
  if (wBloco0 && !wSemValores)
    wBloco0->SetSearchParticipante(wEmp, d, FDaoAgregado->GetCidadeIBGE(n::Inteiro(d, "BDCODCID"), false));
  int wNumero = 0;
  for (; n::MesmoDocumento(d, wEmp, wChave); d.Next()) {
    FDaoAgregado->FTemProduto = true;
    // A document without values is still walked row by row, so that the cursor ends on the next
    // one; its lines, and rows without a product, are not gathered.
    if (wSemValores || d.FN("BDORDEMPRO").IsNull()) continue;
    auto w = std::make_unique<TBlocoC_RegC396>();
    w->COD_ITEM = GetCodProdSaida(d);
    w->VL_ITEM = n::Moeda(d, "BDVLRITEM");
    // With prExBCPisCof the line's ICMS is told as part of its discount: a discount of 5 and an
    // ICMS of 18 are written as 23.
    w->VL_DESC = n::Moeda(d, "BDVLRDESC") + (prExBCPisCof ? n::Moeda(d, "BDVLRICMSPROD") : Currency());
    w->NAT_BC_CRED = Trim(n::Texto(d, "BDNATBC"));
    w->CST_PIS = n::Inteiro(d, "BDCODCSTPIS");
    w->VL_BC_PIS = n::Moeda(d, "BDBCPIS");
    w->ALIQ_PIS = n::Moeda(d, "BDALIQPIS");
    w->VL_PIS = n::Moeda(d, "BDVLRPIS");
    w->CST_COFINS = n::Inteiro(d, "BDCODCSTCOF");
    w->VL_BC_COFINS = n::Moeda(d, "BDBCCOFINS");
    w->ALIQ_COFINS = n::Moeda(d, "BDALIQCOFINS");
    w->VL_COFINS = n::Moeda(d, "BDVLRCOFINS");
    if (TCOD_CTA* c = fGuardaCODCTA(n::Texto(d, "BDDEBITO"), n::Texto(d, "BDANODEBITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                    n::Texto(d, "BDDEBITOREF"), n::Texto(d, "BDDEBITOPLAPADRAOREF"),
                                    n::Texto(d, "BDCTALON"), "C396", n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODCTA")))
      w->COD_CTA = c->CTALON;
    if (wBloco0)
      wBloco0->SetSearchProduto(wEmp, n::Inteiro(d, "BDCODPROD"), GetCodProdSaidaSetSearch(d), n::Texto(d, "BDAPEUNIMED"),
                                n::Texto(d, "BDDESCUNIMED"));
    // The key is a running number, so two lines of the same product remain two C396 instead of
    // being merged.
    h->REG_C396.AddObject(IntToStr(++wNumero), std::move(w));
  }
  // With no line kept, h is destroyed on return and no C395 without children is written. The
  // establishment's entry was already made, but GetRegC010 passes over one that holds nothing.
  if (wNumero > 0) wEstab->Reg_C395.AddObject(IntToStr(wEstab->Reg_C395.Count() + 1), std::move(h));
}

void TBlocoC::GetRegC380(const TBlocoC_RegC010& prEstab) {
  namespace n = uBlocoC_;
  for (int i = 0; i < prEstab.Reg_C380.Count(); ++i) {
    const auto& h = *prEstab.Reg_C380.Objeto<TBlocoC_RegC380>(i);
    // The model kept in the entry is that of the last note gathered, as SetDadosC380 overwrites it
    // each time; an entry of another model writes nothing, children included.
    if (h.COD_MOD != 2) continue;
    AddLinha(registros::cC380, {n::DoisDigitos(h.COD_MODSTR), h.DT_DOC_INI, h.DT_DOC_FIN,
                                 IntToStr(h.NUM_DOC_INI), IntToStr(h.NUM_DOC_FIN), h.VL_DOC,
                                 h.VL_DOC_CANC});
    // The quantity form is told only with figures.
    auto wQuant = [](Currency v) { return v > Currency() ? arquivo::TValorCampo(v) : arquivo::TValorCampo(); };
    // The PIS lines are written first and the COFINS lines in a second pass. They are separate
    // lists with separate keys, so they need not have the same length or order.
    for (int j = 0; j < h.REG_C381.Count(); ++j) {
      const auto& w = *h.REG_C381.Objeto<TBlocoC_RegC381>(j);
      AddLinha(registros::cC381, {w.CST_PIS, w.COD_ITEM, w.VL_ITEM, w.VL_BC_PIS,
                                   w.ALIQ_PIS, wQuant(w.QUANT_BC_PIS),
                                   wQuant(w.ALIQ_PIS_QUANT), w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.REG_C385.Count(); ++j) {
      const auto& w = *h.REG_C385.Objeto<TBlocoC_RegC385>(j);
      AddLinha(registros::cC385, {w.CST_COFINS, w.COD_ITEM, w.VL_ITEM, w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, wQuant(w.QUANT_BC_COFINS),
                                   wQuant(w.ALIQ_COFINS_QUANT), w.VL_COFINS, w.COD_CTA});
    }
  }
}

void TBlocoC::GetRegC395(const TBlocoC_RegC010& prEstab) {
  namespace n = uBlocoC_;
  // The codes are kept as integers in this register and need their leading zero back: 1 is written
  // as "01".
  auto wCst = [](int c) { return n::DoisDigitos(IntToStr(c)); };
  for (int i = 0; i < prEstab.Reg_C395.Count(); ++i) {
    const auto& h = *prEstab.Reg_C395.Objeto<TBlocoC_RegC395>(i);
    AddLinha(registros::cC395, {n::DoisDigitos(h.COD_MODSTR), h.COD_PART > 0 ? IntToStr(h.COD_PART) : "", h.SER,
                                 h.SUB_SER, IntToStr(h.NUM_DOC), h.DT_DOC,
                                 Currency(h.VL_DOC)});
    for (int j = 0; j < h.REG_C396.Count(); ++j) {
      const auto& w = *h.REG_C396.Objeto<TBlocoC_RegC396>(j);
      AddLinha(registros::cC396, {w.COD_ITEM, w.VL_ITEM, w.VL_DESC, w.NAT_BC_CRED,
                                   wCst(w.CST_PIS), w.VL_BC_PIS, w.ALIQ_PIS,
                                   w.VL_PIS, wCst(w.CST_COFINS), w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, w.VL_COFINS, w.COD_CTA});
    }
  }
}

// ---- Redução Z ------------------------------------------------------------------------------------

namespace uBlocoC_ {

// The PIS (C481) or COFINS (C485) of one row of a reading, by CST and item: a new line takes the
// row's figures and rates, an existing one adds value, base, quantity and contribution.
struct TColunasC481 {
  // Names the register and the columns of one contribution, so the loop in SetDadosC400 runs the
  // same steps for both. Reg also selects the list and the block M collector there, and goes along
  // with the account that is registered.
  const char* Reg;
  const char* Cst;
  const char* Base;
  const char* Aliq;
  const char* Quant;
  const char* AliqQuant;
  const char* Valor;
};

}  // namespace uBlocoC_

// Feeds the revenue collectors of block M from the totals that come with an exits source, in one
// pass over a separate query. It must run before the walk uses up the documents: once their
// dataset is at its end, nothing would be fed.
void TBlocoC::SetDadosBlocoM() {
  auto* wBlocoM = static_cast<TBlocoM*>(FBlocoM);
  TDAOFactory* d = FDaoAgregado->FDaoLanBlocoCPadrao;
  auto* wSaida = dynamic_cast<TDaoLanSaida*>(d);
  TDAOFactory* q = wSaida ? wSaida->GetDaoBlocoM() : nullptr;
  // Only an exits source brings this query; with another one there is nothing to read and nothing
  // to close.
  if (!q) return;
  if (!wBlocoM || d->IsEmpty() || d->Eof() || d->FN("BDIND_OPER").AsInteger() != 1) {
    q->Close();  // read forward only: its cursor (and the transaction it reads in) would stay open
    return;
  }
  auto Texto = [](TDAOFactory& r, const char* c) { return r.FN(c).IsNull() ? std::string() : Trim(r.FN(c).AsString()); };
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string wNat = Texto(*q, "BDNATREC");
    // One row serves both collectors, with the same nature of revenue and item value; only the CST
    // and the rate differ between PIS and COFINS. Nulls were turned into empty texts by the lambda
    // above.
    wBlocoM->SetDadosM400(Texto(*q, "BDCSTPIS"), wNat, q->FN("BDALIQPIS").AsCurrency(), q->FN("BDVLRITEM").AsCurrency());
    wBlocoM->SetDadosM800(Texto(*q, "BDCSTCOF"), wNat, q->FN("BDALIQCOFINS").AsCurrency(),
                          q->FN("BDVLRITEM").AsCurrency());
  }
}

// Takes one row of a reading into machine, reading and item lines. It does not move the cursor:
// going to the next row is left to the caller, and the members found for this row are kept for the
// next.
void TBlocoC::SetDadosC400(bool prIs0900) {
  namespace n = uBlocoC_;
  TDAOFactory& d = *FDaoAgregado->FDaoReducaoZ;
  auto* wBloco0 = static_cast<TBloco0*>(FBloco0);
  auto* wBlocoM = static_cast<TBlocoM*>(FBlocoM);
  const int wEmp = d.FN("BDCODEMP").AsInteger(), wChave = d.FN("BDCHAVE").AsInteger();
  const Currency wValor = n::Moeda(d, "BDVLRACU");
  if (wBloco0) wBloco0->GetIndice0140(wEmp);
  {
    const std::string wCstCof = Trim(n::Texto(d, "BDCSTCOF"));
    const int c = StrToIntDef(wCstCof, 0);
    // The COFINS code alone decides here as well, so the row's value is counted once although two
    // contributions are gathered from it below.
    if (prIs0900 && wBloco0 && !wCstCof.empty() && c >= 1 && c <= 9) wBloco0->FValorRecBrutaBlocoC += wValor;
  }
  const std::string wCNPJ = n::Texto(d, "BDCNPJEMP");
  const int wMaq = n::Inteiro(d, "BDNRMAQ");
  // Consecutive rows mostly belong to the same machine, so establishment and machine are looked up
  // again only on a change. A new CNPJ forces the machine's search even when the number repeats,
  // because machine 1 of another establishment is another entry.
  if (!FObjEmp || wCNPJ != FCNPJEmpComparar || wMaq != FMaq || !FObjC400) {
    if (!FObjEmp || wCNPJ != FCNPJEmpComparar) {
      FObjEmp = GetIndiceC010(wCNPJ, -1);
      FCNPJEmpComparar = wCNPJ;
    }
    const std::string k = IntToStr(wMaq);
    const int i = FObjEmp->Reg_C400.IndexOf(k);
    if (i >= 0) {
      FObjC400 = FObjEmp->Reg_C400.Objeto<TBlocoC_RegC400>(i);
    } else {
      auto w = std::make_unique<TBlocoC_RegC400>();
      // The type is stored counting from 0 and written counting from 1, so a stored 0 becomes 1.
      w->ECF_MOD = n::Inteiro(d, "BDTIPOMAQ") + 1;
      w->ECF_FAB = Trim(n::Texto(d, "BDSERIEMAQ"));
      w->ECF_CX = wMaq;
      FObjC400 = w.get();
      FObjEmp->Reg_C400.AddObject(k, std::move(w));
    }
    FMaq = wMaq;
  }

  // The reading: date (dd/mm/yyyy, day first), CRO and CRZ; the last row of a reading decides.
  const TDateTime wData = n::Data(d, "BDDATAREDZ");
  const std::string kz = FormatDateTime("dd/mm/yyyy", wData) + "|" + IntToStr(n::Inteiro(d, "BDPOSCRO")) + "|" +
                         IntToStr(n::Inteiro(d, "BDPOSCRZ"));
  TBlocoC_RegC405* z;
  if (const int i = FObjC400->REG_C405.IndexOf(kz); i >= 0) {
    z = FObjC400->REG_C405.Objeto<TBlocoC_RegC405>(i);
  } else {
    auto w = std::make_unique<TBlocoC_RegC405>();
    z = w.get();
    FObjC400->REG_C405.AddObject(kz, std::move(w));
  }
  // These are figures of the whole reading, repeated on its item rows. They are assigned and not
  // added, or a reading with ten items would show ten times its sales.
  z->DT_DOC = wData;
  z->CRO = n::Inteiro(d, "BDPOSCRO");
  z->CRZ = n::Inteiro(d, "BDPOSCRZ");
  z->NUM_COO_FIN = n::Inteiro(d, "BDNUMCOO");
  z->GT_FIN = n::Moeda(d, "BDVALGTFINAL");
  z->VL_BRT = n::Moeda(d, "BDVALVENBRU");

  const std::string wCod = GetCodProdSaida(d);
  const std::string wNat = Trim(n::Texto(d, "BDNATREC"));
  for (const n::TColunasC481& c :
       {n::TColunasC481{"C481", "BDCSTPIS", "BDVL_BC_PIS", "BDALIQ_PIS", "BDQUANT_BC_PIS", "BDALIQ_PIS_QUANT", "BDVLRPIS"},
        n::TColunasC481{"C485", "BDCSTCOF", "BDVL_BC_COFINS", "BDALIQ_COFINS", "BDQUANT_BC_COFINS",
                        "BDALIQ_COFINS_QUANT", "BDVLRCOFINS"}}) {
    const std::string wCst = Trim(n::Texto(d, c.Cst));
    // A contribution without a CST on this row gets no line and no share in block M, while the
    // other one may still have both.
    if (wCst.empty()) continue;
    const bool wPis = std::string(c.Reg) == "C481";
    TListaObjetos& wLista = wPis ? z->REG_C481 : z->REG_C485;
    const std::string k = wCst + "|" + wCod;
    if (const int i = wLista.IndexOf(k); i >= 0) {
      auto* h = wLista.Objeto<TListaC481_C485>(i);
      // Rates and account stay as the first row of this CST and item gave them; the further rows
      // bring amounts only.
      h->VL_ITEM += wValor;
      h->VL_BC += n::Moeda(d, c.Base);
      h->QUANT_BC += n::Moeda(d, c.Quant);
      h->VL += n::Moeda(d, c.Valor);
    } else {
      auto h = std::make_unique<TListaC481_C485>();
      h->CST = wCst;
      h->COD_ITEM = wCod;
      h->VL_ITEM = wValor;
      h->VL_BC = n::Moeda(d, c.Base);
      h->ALIQ = n::Moeda(d, c.Aliq);
      h->QUANT_BC = n::Moeda(d, c.Quant);
      h->ALIQ_QUANT = n::Moeda(d, c.AliqQuant);
      h->VL = n::Moeda(d, c.Valor);
      if (TCOD_CTA* a = fGuardaCODCTA(n::Texto(d, "BDCREDITO"), n::Texto(d, "BDANOCREDITO"), n::Texto(d, "BDCODPLAPADRAO"),
                                      n::Texto(d, "BDCREDITOREF"), n::Texto(d, "BDCREDITOPLAPADRAOREF"),
                                      n::Texto(d, "BDCTALON"), c.Reg, n::Texto(d, "BDCHAVE"), n::Texto(d, "BDCODCTA")))
        h->COD_CTA = a->CTALON;
      if (wBloco0)
        wBloco0->SetSearchProduto(wEmp, n::Inteiro(d, "BDCODPROD"), GetCodProdSaidaSetSearch(d),
                                  n::Texto(d, "BDAPEUNIMED"), n::Texto(d, "BDDESCUNIMED"));
      wLista.AddObject(k, std::move(h));
    }
    // Outside the branch on purpose of the totals: the collector needs the value of rows that
    // joined an existing line too, not just of those that opened one.
    if (wBlocoM) {
      if (wPis)
        wBlocoM->SetDadosM400(wCst, wNat, n::Moeda(d, c.Aliq), wValor);
      else
        wBlocoM->SetDadosM800(wCst, wNat, n::Moeda(d, c.Aliq), wValor);
    }
  }

  // The processes the reading cites, each once for the machine.
  if (auto* r = dynamic_cast<TDaoReducaoZ*>(&d))
    for (const auto& [wNum, wOrig] : r->ProcessosLeitura(wEmp, wChave)) {
      // The list belongs to the machine and lasts across its readings, so a process cited by
      // several readings is kept once, under origin, number and machine.
      const std::string k = wOrig + "|" + wNum + "|" + IntToStr(wMaq);
      if (FObjC400->REG_C489.IndexOf(k) >= 0) continue;
      auto w = std::make_unique<TBlocoC_RegC489>();
      w->STR_NumProc = wNum;
      w->STR_OrdemProc = wOrig;
      FObjC400->REG_C489.AddObject(k, std::move(w));
    }
}

void TBlocoC::GetRegC400(const TBlocoC_RegC010& prEstab) {
  namespace n = uBlocoC_;
  for (int i = 0; i < prEstab.Reg_C400.Count(); ++i) {
    const auto& h = *prEstab.Reg_C400.Objeto<TBlocoC_RegC400>(i);
    AddLinha(registros::cC400, {"2D", IntToStr(h.ECF_MOD), h.ECF_FAB, IntToStr(h.ECF_CX)});
    for (int j = 0; j < h.REG_C405.Count(); ++j) {
      const auto& z = *h.REG_C405.Objeto<TBlocoC_RegC405>(j);
      std::string wCRO = IntToStr(z.CRO);
      // The field holds three digits, so the last ones are kept: 1234 is written as "234", and 7
      // stays "7".
      if (wCRO.size() > 3) wCRO = wCRO.substr(wCRO.size() - 3);
      AddLinha(registros::cC405, {z.DT_DOC, wCRO, IntToStr(z.CRZ), IntToStr(z.NUM_COO_FIN),
                                   z.GT_FIN, z.VL_BRT});
      // First the reading's PIS lines and then its COFINS lines, both under the same C405 and
      // through the same code, as the two registers have the same fields.
      for (const auto& [wLista, wReg] : {std::pair{&z.REG_C481, &registros::cC481}, std::pair{&z.REG_C485, &registros::cC485}})
        for (int k = 0; k < wLista->Count(); ++k) {
          const auto& w = *wLista->Objeto<TListaC481_C485>(k);
          // The base and rate form, unless only the quantity form has figures.
          const bool wBase = w.VL_BC > Currency() || w.ALIQ > Currency() ||
                             (w.QUANT_BC == Currency() && w.ALIQ_QUANT == Currency());
          // With base and rate at zero, a quantity of 10 and a quantity rate of 0.5, the quantity
          // pair is written and the other left empty. A line with the four at zero takes the base
          // form and shows zeros there.
          const arquivo::TValorCampo wVazio;
          AddLinha(*wReg, {w.CST, w.VL_ITEM, wBase ? arquivo::TValorCampo(w.VL_BC) : wVazio,
                           wBase ? arquivo::TValorCampo(w.ALIQ) : wVazio, wBase ? wVazio : arquivo::TValorCampo(w.QUANT_BC),
                           wBase ? wVazio : arquivo::TValorCampo(w.ALIQ_QUANT), w.VL, w.COD_ITEM, w.COD_CTA});
        }
    }
    // The processes hang on the machine and not on a reading, so they come after the last C405.
    AddLinhasProcessos<TBlocoC_RegC489>(h.REG_C489, registros::cC489, true);
  }
}

void TBlocoC::GetRegC500(const TBlocoC_RegC010& prEstab) {
  namespace n = uBlocoC_;
  // The start of the period fixes the layout for the whole file, not the date of the individual
  // document.
  const bool wComChave = YearOf(FDaoAgregado->FDataIni) >= 2020;
  for (int i = 0; i < prEstab.Reg_C500.Count(); ++i) {
    const TListaC500_C600& h = *prEstab.Reg_C500.Objeto<TListaC500_C600>(i);
    std::vector<arquivo::TValorCampo> c{h.COD_PART > 0 ? IntToStr(h.COD_PART) : "",
                               n::DoisDigitos(h.COD_MODSTR.empty() ? IntToStr(h.COD_MOD) : h.COD_MODSTR),
                               n::DoisDigitos(IntToStr(h.COD_SIT)),
                               h.SER,
                               h.SUB,
                               IntToStr(h.NUM_DOC),
                               h.DT_DOC,
                               h.DT_ENT,
                               h.VL_DOC,
                               h.VL_ICMS,
                               h.COD_INF,
                               h.VL_PIS,
                               h.VL_COFINS};
    // The key of the electronic document, a field of the layout's version from 2020 on.
    if (wComChave) c.push_back(h.ANOEMISSAO >= 2020 ? h.CHV_DOCe : std::string());
    // The register's definition includes the key field, so it is cut to the fields really given:
    // 13 before 2020 and 14 from then on.
    AddLinha(registros::cC500.Primeiros(c.size()), c);
    for (int j = 0; j < h.Reg_C501.Count(); ++j) {
      const auto& w = *h.Reg_C501.Objeto<TBlocoC_RegC601_C501>(j);
      AddLinha(registros::cC501, {w.CST_PIS, w.VL_ITEM, w.NAT_BC_CRED_PIS, w.VL_BC_PIS,
                                   w.ALIQ_PIS, w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_C505.Count(); ++j) {
      const auto& w = *h.Reg_C505.Objeto<TBlocoC_RegC605_C505>(j);
      AddLinha(registros::cC505, {w.CST_COFINS, w.VL_ITEM, w.NAT_BC_CRED_COF, w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, w.VL_COFINS, w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoC_RegC609_C509>(h.Reg_C509, registros::cC509, true);
  }
}

void TBlocoC::GetRegC600(const TBlocoC_RegC010& prEstab) {
  namespace n = uBlocoC_;
  for (int i = 0; i < prEstab.Reg_C600.Count(); ++i) {
    const TListaC500_C600& h = *prEstab.Reg_C600.Objeto<TListaC500_C600>(i);
    // The constant "0" and the empty text keep the places of two fields that SetDadosC600 does not
    // gather. Without them the amounts after them would move to the wrong fields.
    AddLinha(registros::cC600, {n::DoisDigitos(h.COD_MODSTR.empty() ? IntToStr(h.COD_MOD) : h.COD_MODSTR), h.COD_MUN,
                                 h.SER, h.SUB, h.COD_CONS > 0 ? n::DoisDigitos(IntToStr(h.COD_CONS)) : "",
                                 IntToStr(h.QTD_CONS), "0", h.DT_DOC, h.VL_DOC,
                                 h.VL_DESCONTO, "", h.VL_FORN, h.VL_SERV_NT,
                                 h.VL_TERC, h.VL_DA, h.VL_BC_ICMS, h.VL_ICMS,
                                 h.VL_BC_ICMS_ST, h.VL_ICMS_ST, h.VL_PIS,
                                 h.VL_COFINS});
    for (int j = 0; j < h.Reg_C601.Count(); ++j) {
      const auto& w = *h.Reg_C601.Objeto<TBlocoC_RegC601_C501>(j);
      AddLinha(registros::cC601, {w.CST_PIS, w.VL_ITEM, w.VL_BC_PIS, w.ALIQ_PIS,
                                   w.VL_PIS, w.COD_CTA});
    }
    for (int j = 0; j < h.Reg_C605.Count(); ++j) {
      const auto& w = *h.Reg_C605.Objeto<TBlocoC_RegC605_C505>(j);
      AddLinha(registros::cC605, {w.CST_COFINS, w.VL_ITEM, w.VL_BC_COFINS,
                                   w.ALIQ_COFINS, w.VL_COFINS, w.COD_CTA});
    }
    AddLinhasProcessos<TBlocoC_RegC609_C509>(h.Reg_C609, registros::cC609, true);
  }
}

void TBlocoC::GetRegC010() {
  for (int i = 0; i < FBlocoC_RegC010->Count(); ++i) {
    const TBlocoC_RegC010& e = *FBlocoC_RegC010->Objeto<TBlocoC_RegC010>(i);
    // An entry can exist without content, for example when a C395 lost its lines. TemExternal
    // keeps the establishment when it is the procedure that brings its lines.
    if (!e.TemExternal && e.Reg_C100.Count() == 0 && e.Reg_C380.Count() == 0 && e.Reg_C395.Count() == 0 &&
        e.Reg_C400.Count() == 0 && e.Reg_C500.Count() == 0 && e.Reg_C600.Count() == 0)
      continue;
    AddLinha(registros::cC010, {e.CNPJ, "2"});
    // The procedure's lines are stored by company code and the entries here by CNPJ, so an
    // establishment whose code is still -1 has no way to reach them.
    const bool wExterno = e.CodEmp >= 0 && e.TemExternal;
    // The calls follow the ascending order of the registers, with the procedure's C800 family
    // after the C600. The layout wants the lines in this order, so a new family has to be put in
    // at its place.
    if (wExterno) GetRegExternal(e.CodEmp, "C100");
    GetRegC380(e);
    GetRegC395(e);
    GetRegC400(e);
    GetRegC500(e);
    GetRegC600(e);
    if (wExterno) GetRegExternal(e.CodEmp, "C800");
  }
}

// The lines of one establishment and family, on disk in pages of the file's code page while the
// file's lines are kept on disk, else in memory.
struct TBlocoC::TLinhasGuardadas {
  // The page being filled. It holds the newest lines, so on reading it comes after what Disco
  // already received.
  std::unique_ptr<TStringListWriter> Pagina;
  std::unique_ptr<TLinhasEmDisco> Disco;
  std::vector<std::string> Memoria;
};

TBlocoC::TLinhasGuardadas& TBlocoC::Guardadas(int prCodEmp, const std::string& prBloco) {
  auto& g = FGuardadas[{prCodEmp, prBloco}];
  // The object sits behind its own pointer, so a reference stays good while others are added to
  // the map. LeLinhasProcedimento relies on this when it holds addresses until a document's C100
  // arrives.
  if (!g) g = std::make_unique<TLinhasGuardadas>();
  return *g;
}

// Reads the procedure's rows once, turns them into finished lines stored by establishment and
// family for GetRegExternal, and collects on the way the codes and accounts those lines cite. The
// rows of a document come before its C100, so they are held until it arrives.
void TBlocoC::LeLinhasProcedimento(TConexaoBanco& prConexao, const std::string& prSQL) {
  namespace n = uBlocoC_;
  FGuardadas.clear();
  FLinhasPorRegistro.clear();
  FEstabelecimentos.clear();
  FParticipantes.clear();
  FUnidadesFator.clear();
  FProdutos.clear();
  FNaturezas.clear();
  FLinhasComCodigos.clear();
  FContas.clear();
  FCadastros.clear();
  constexpr int cPorPagina = 5000;
  auto Guarda = [&](TLinhasGuardadas& g, std::string&& prLinha) {
    // With the file in memory the lines stay in memory too. GetRegExternal makes the same choice
    // by the same member, so FArquivoEmDisco must not change between the two.
    if (!FArquivoEmDisco) {
      g.Memoria.push_back(std::move(prLinha));
      return;
    }
    if (!g.Pagina) g.Pagina = std::make_unique<TStringListWriter>(nullptr, FListaBlocoPrinc->Encoding());
    g.Pagina->Add(prLinha);
    // Lines go to disk 5000 at a time. A family that never fills a page has no disk store at all
    // and is read from its page alone.
    if (g.Pagina->Count() < cPorPagina) return;
    if (!g.Disco) g.Disco = std::make_unique<TLinhasEmDisco>();
    g.Disco->Acrescenta(*g.Pagina);
  };
  // The texts of the situation codes, each looked up once (a period's lines repeat a few).
  std::map<std::pair<int, int64_t>, std::string> wCst;
  auto Cst = [&](int prTipo, const Variant& prCodigo) -> const std::string& {
    static const std::string cVazio;
    if (prCodigo.IsNull()) return cVazio;
    // The kind is part of the key because the same number can mean different texts for ICMS, IPI
    // and PIS. Kind 2 serves PIS and COFINS, which share one function.
    const auto wChave = std::make_pair(prTipo, prCodigo.AsInt64());
    auto i = wCst.find(wChave);
    if (i == wCst.end()) {
      static const char* const cFuncao[] = {"SPED_CST_ICMS", "SPED_CST_IPI", "SPED_CST_PIS"};
      const Variant t = prConexao.ValorSQL(std::string("select ") + cFuncao[prTipo] + "(" +
                                           std::to_string(wChave.second) + ") from RDB$DATABASE");
      // A code without a text is stored as empty, so it is not queried again either. Entries are
      // never removed during the reading, and the reference returned stays valid while others are
      // added.
      i = wCst.emplace(wChave, t.IsNull() ? std::string() : t.AsString()).first;
    }
    return i->second;
  };
  // A C170's item code and unit, as its product's registration in the company that keeps the document
  // gives them: the procedure names the product and that company.
  auto Cadastro = [&](const std::vector<Variant>& v) -> const std::pair<std::string, std::string>& {
    static const std::pair<std::string, std::string> cSemProduto;
    const Variant& wProduto = n::N(v, 7);
    if (wProduto.IsNull()) return cSemProduto;
    return CadastroProduto(prConexao, v[n::cColN8].AsInteger(), wProduto.AsInteger()).ItemC170;
  };
  // The account a C170 or C870 keeps in its row (T5: account, '|', chart, and '|' and the long code
  // when there is one), folded as the grouping of the rows by account and chart folds it: the least
  // year, long code, register and document key (nulls left out). A C170's key comes with its C100.
  std::vector<TContaLida*> wContasDoDocumento;
  auto GuardaConta = [&](const std::vector<Variant>& v, const std::string& prReg) {
    const Variant &wTexto = v[n::cColT5], &wData = n::Dt(v, 1);
    // A row without an account, or without the date that gives the year, adds nothing to the
    // accounts.
    if (wTexto.IsNull() || wData.IsNull()) return;
    const std::string t = wTexto.AsString();
    const size_t p1 = t.find('|'), p2 = t.find('|', p1 + 1);
    const int wAno = YearOf(wData.AsDateTime());
    // "1234|1|1.01" gives account 1234, chart 1 and long code 1.01. With no second bar p2 is npos,
    // and the length computed from it runs to the end of the text, so "1234|1" still gives chart
    // 1.
    auto [i, wNova] = FContas.try_emplace({t.substr(0, p1), std::stoll(t.substr(p1 + 1, p2 - p1 - 1))});
    TContaLida& c = i->second;
    if (wNova || wAno < c.Ano) c.Ano = wAno;
    if (wNova || prReg < c.Reg) c.Reg = prReg;
    if (p2 != std::string::npos) {
      std::string wLongo = t.substr(p2 + 1);
      // ComCtalon tells an account that had no long code yet from one whose code is empty. Without
      // it an empty text would win every comparison as the least.
      if (!c.ComCtalon || n::ComparaComBrancos(wLongo, c.Ctalon) < 0) c.Ctalon = std::move(wLongo);
      c.ComCtalon = true;
    }
    // The document's key is not in the C170, so the account waits here for the C100. The same
    // account can be noted several times, which does no harm because the least key is taken.
    if (prReg == "C170") wContasDoDocumento.push_back(&c);
  };
  // The lines of the document under way, waiting for its C100, and the sums of their amounts that
  // the C100 writes when C170 lines came before it: the C170's value, discount, ICMS base and value,
  // ST base and value, IPI, PIS and COFINS, into the C100's value, discount and V8 to V14.
  std::vector<std::pair<TLinhasGuardadas*, std::string>> wDocumento;
  int wNumItem = 0;
  // The two arrays go in pairs and must keep the same length: the sum of the C170's V1 goes to the
  // C100's V4, V2 to V2, V3 to V8, V5 to V9 and so on to V17 into V14. The C100's V1 is not among
  // them and stays as the procedure gave it.
  static constexpr int cSomadas[] = {1, 2, 3, 5, 6, 8, 11, 14, 17};
  static constexpr int cNoC100[] = {4, 2, 8, 9, 10, 11, 12, 13, 14};
  // Summed in the raw integers of Currency, so no rounding builds up over the lines of a long
  // document.
  int64_t wSomas[std::size(cSomadas)] = {};
  std::vector<Variant> wC100;
  prConexao.PercorreSQL(prSQL, [&](const std::vector<Variant>& v) {
    const std::string wReg = Trim(n::TextoDe(v[n::cColReg]));
    ++FLinhasPorRegistro[wReg];
    const int wEst = v[n::cColEmp].AsInteger();
    TLinhasGuardadas& g = Guardadas(wEst, Trim(n::TextoDe(v[n::cColFamilia])));
    if (wReg == "C100" || wReg == "C860") {
      // (N8 names the company whose registries the document cites, when not the establishment; a
      // C100 names its participant in N3)
      const Variant& wEmpPro = v[n::cColN8];
      FEstabelecimentos.emplace(wEst, wEmpPro.IsNull() ? 0 : wEmpPro.AsInteger());
      if (wReg == "C100" && !n::N(v, 3).IsNull()) FParticipantes.emplace(wEst, n::N(v, 3).AsInteger());
    }
    if (wReg == "C170") {
      // (the row keeps the line's product, N7, with the company whose registry it is, N8, when that
      // is not the establishment, and the item's nature, N3)
      if (!n::N(v, 7).IsNull()) {
        // The company is kept only when it is not the establishment itself; 0 says that they are
        // the same, as it does for the establishments noted above.
        const int wCadastro = v[n::cColN8].AsInteger();
        FProdutos.emplace(wEst, n::N(v, 7).AsInteger(), wCadastro != wEst ? wCadastro : 0);
      }
      if (!n::N(v, 3).IsNull()) FNaturezas.emplace(wEst, n::N(v, 3).AsInteger());
      GuardaConta(v, wReg);
      for (size_t k = 0; k < std::size(cSomadas); ++k)
        if (const Variant& x = n::V(v, cSomadas[k]); !x.IsNull()) wSomas[k] += x.AsCurrency().Raw();
      // The line is finished at once and held as text together with the store it belongs to; only
      // its place in the file has to wait. The number counts the C170 rows of the document in
      // their order of arrival.
      wDocumento.emplace_back(&g, n::LinhaC170(v, ++wNumItem, Cadastro(v), Cst));
      if (!n::T(v, 1).IsNull())
        FUnidadesFator.insert({v[n::cColEmp].AsInteger(), n::TextoDe(n::T(v, 1)), n::TextoDe(n::T(v, 2))});
    } else if (wReg == "C100") {
      // (T4 the document's key, which its C170 rows keep)
      if (!wContasDoDocumento.empty()) {
        // Now the document's key is known and goes to the accounts its C170 rows noted, each
        // keeping the least key it has met. The list is emptied so that the next document does not
        // pass its key to them.
        const long long wChave = std::stoll(n::TextoDe(n::T(v, 4)));
        for (TContaLida* c : wContasDoDocumento) {
          if (!c->ComChave || wChave < c->Chave) c->Chave = wChave;
          c->ComChave = true;
        }
        wContasDoDocumento.clear();
      }
      // A document without C170 rows has nothing summed, so its C100 keeps the amounts that came
      // in its own columns; overwriting them would set them to zero.
      if (wNumItem == 0) {
        Guarda(g, n::LinhaC100(v));
      } else {
        // (the discount of the note, when it has one, stands for the sum of the lines' discounts)
        wC100 = v;
        for (size_t k = 0; k < std::size(cSomadas); ++k) {
          // 17 plus the number is where V() reads that column, so the sums land where LinhaC100
          // looks for them.
          Variant& c = wC100[17 + cNoC100[k]];
          // Lines with discounts of 3 and 4 give 7 when the note's own discount is null or zero,
          // and a note's discount of 10 stays 10. The other eight amounts are replaced in every
          // case.
          if (cNoC100[k] != 2 || c.IsNull() || c.AsCurrency().Raw() == 0) c = Variant(Currency::FromRaw(wSomas[k]));
        }
        Guarda(g, n::LinhaC100(wC100));
      }
      // The C100 is stored by now and its held children follow it in their order of arrival, which
      // gives the parent before its children as the layout needs. Sums and numbering restart, or
      // the next document would inherit them.
      std::fill(std::begin(wSomas), std::end(wSomas), 0);
      for (auto& [wGuardadas, wLinha] : wDocumento) Guarda(*wGuardadas, std::move(wLinha));
      wDocumento.clear();
      wNumItem = 0;
    } else if (wReg == "C110" || wReg == "C111" || wReg == "C120" || wReg == "C175") {
      // Remembers the row's number, v[0], of a line that cites codes; C870 does the same below.
      if (wReg == "C110") FLinhasComCodigos.push_back(v[0].AsInteger());
      wDocumento.emplace_back(&g, n::LinhaDoProcedimento(wReg, v));
    } else {
      if (wReg == "C870") {
        FLinhasComCodigos.push_back(v[0].AsInteger());
        GuardaConta(v, wReg);
      }
      // The C860 family comes with its parent first, so its lines are stored as they arrive and
      // need no holding.
      Guarda(g, n::LinhaDoProcedimento(wReg, v));
    }
  });
  std::sort(FLinhasComCodigos.begin(), FLinhasComCodigos.end());
  // (a document's lines always end with its C100; any left keep their order)
  for (auto& [wGuardadas, wLinha] : wDocumento) Guarda(*wGuardadas, std::move(wLinha));
}

bool TBlocoC::TOrdemConta::operator()(const std::pair<std::string, long long>& a,
                                     const std::pair<std::string, long long>& b) const {
  // The account is compared with blanks filled in, so "12" and "12 " are one key and their rows
  // fold together as they would in the database's grouping. The chart decides between equal
  // accounts.
  const int c = uBlocoC_::ComparaComBrancos(a.first, b.first);
  return c != 0 ? c < 0 : a.second < b.second;
}

std::vector<TBlocoC::TContaProcedimento> TBlocoC::GetContasProcedimento() const {
  std::vector<TContaProcedimento> w;
  w.reserve(FContas.size());
  // An account met without a document key, as from a C870, leaves with an empty text, which keeps
  // it apart from a key of 0.
  for (const auto& [k, c] : FContas)
    w.push_back({k.first, k.second, c.Ano, c.Ctalon, c.Reg, c.ComChave ? std::to_string(c.Chave) : std::string()});
  return w;
}

const TBlocoC::TCadastroProduto& TBlocoC::CadastroProduto(TConexaoBanco& prConexao, int prEmpresa, int prProduto) {
  namespace n = uBlocoC_;
  auto i = FCadastros.find({prEmpresa, prProduto});
  // The registration repeats over many lines of a period, so each pair of company and product is
  // queried once, including the pairs for which nothing was found.
  if (i != FCadastros.end()) return i->second;
  // Starting from the one-row table makes the query answer even for a product without a
  // registration: product 512 then gives the item code "512" and no unit. The three parameters go
  // by position, in the order product, company, product.
  const auto r = prConexao.ConsultaRepetida(
      "SELECT COALESCE(NULLIF(TRIM(V.BDCODSAIDA), ''), CAST(CAST(? AS INTEGER) AS VARCHAR(60))),"
      " U.BDAPEUNIMED, TRIM(V.BDCODSAIDA), TRIM(U.BDAPEUNIMED), U.BDDESCUNIMED FROM RDB$DATABASE"
      " LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = CAST(? AS INTEGER) AND V.BDCODPROD = CAST(CAST(? AS INTEGER) AS VARCHAR(60))"
      " LEFT JOIN TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED",
      {Variant(prProduto), Variant(prEmpresa), Variant(prProduto)});
  TCadastroProduto w;
  if (!r.empty()) {
    // The C170 takes the code with its fallback to the product number, while CodSaida keeps the
    // registered exit code, which is empty when there is none. The two must not be exchanged.
    w.ItemC170 = {n::TextoDe(r[0][0]), TextoUnidade(n::TextoDe(r[0][1]))};
    w.CodSaida = n::TextoDe(r[0][2]);
    w.Unidade = n::TextoDe(r[0][3]);
    w.DescUnidade = n::TextoDe(r[0][4]);
  }
  return FCadastros.emplace(std::make_pair(prEmpresa, prProduto), std::move(w)).first->second;
}

void TBlocoC::GetRegExternal(int prCodEmp, const std::string& prBloco) {
  auto i = FGuardadas.find({prCodEmp, prBloco});
  // An establishment without lines in this family is normal, and nothing is written for it.
  if (i == FGuardadas.end()) return;
  TLinhasGuardadas& g = *i->second;
  if (FArquivoEmDisco) {
    // The writer's lines so far go to disk first, then the procedure's, in their order.
    if (!FLinhasDisco) FLinhasDisco = std::make_unique<TLinhasEmDisco>();
    FLinhasDisco->Acrescenta(*FListaBlocoPrinc);
    // Full pages first and the unfinished one last, which is the order in which the lines were
    // stored.
    if (g.Disco) FLinhasDisco->Acrescenta(*g.Disco);
    if (g.Pagina) FLinhasDisco->Acrescenta(*g.Pagina);
  } else {
    for (const std::string& wLinha : g.Memoria) FListaBlocoPrinc->Add(wLinha);
  }
  // The store is released once written: the memory or disk it took is given back, and a second
  // call for the same family writes nothing.
  FGuardadas.erase(i);
}

}  // namespace escrita::contribuicoes
