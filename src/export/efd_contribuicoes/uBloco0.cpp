// The writer of block 0 of the EFD Contribuições file.

#include "export/efd_contribuicoes/uBloco0.h"

#include <algorithm>

#include "core/uUtil_YK.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uCadastrosContribuicoes.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoProduto.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita::contribuicoes {

namespace uBloco0_ {

// Gathers, per establishment, the participants, units, products, operation natures and
// complementary texts, and writes them with the company's own data as the 0 registers. The
// SetSearch methods fill collections hanging from the entries of FLista0140, which GetIndice0140
// creates on first use, so they must run before GetReg0000 writes the block. The 0145 amounts, and
// the revenue sums that 0900 shows, must be ready by then as well. SetDadosBlocoPrincipal
// afterwards appends the lines and the closing 0990 to the main list. LimpaColecao replaces the
// collections with empty ones.
std::string Texto(TDAOFactory* d, const char* prColuna) {
  if (!d) return "";
  TField* f = d->FindField(prColuna);
  return f ? f->AsString() : std::string();
}

// A missing data set, a missing column and a null value all give prNulo, so a caller can tell null
// from a real 0. GetReg0000 passes -1 for the legal nature because 0 is a code of its own there.
int Inteiro(TDAOFactory* d, const char* prColuna, int prNulo = 0) {
  if (!d) return prNulo;
  TField* f = d->FindField(prColuna);
  return f && !f->AsVariant().IsNull() ? f->AsInteger() : prNulo;
}

// An absent data set or column counts as null too. Callers use this to leave the city field blank
// instead of looking up a city numbered 0.
bool Nulo(TDAOFactory* d, const char* prColuna) {
  TField* f = d ? d->FindField(prColuna) : nullptr;
  return !f || f->AsVariant().IsNull();
}

// The tests run from left to right, so a null or closed data set is not asked about its rows. True
// means that the cursor stands on a row that can be read.
bool Posicionado(TDAOFactory* d) { return d && d->Active() && !d->IsEmpty() && !d->Eof(); }

}  // namespace uBloco0_

TBloco0::TBloco0(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoPadrao(AOwner, prDaoAgregado) { Cria(); }

TBloco0::~TBloco0() = default;

// Assigning new lists destroys the old ones with their entries, so a TLista0140 pointer obtained
// earlier must not be used after this call.
void TBloco0::Cria() {
  FLista0035 = std::make_unique<TListaObjetos>();
  FLista0140 = std::make_unique<TListaObjetos>();
  FLista0500 = std::make_unique<TListaObjetos>();
  FLista0600 = std::make_unique<TListaObjetos>();
}

// The block P flag falls with the lists, and SetDados0145Reg raises it again when there is revenue
// for it. The revenue sums are not touched here; InicializaValoresReceitas zeroes them.
void TBloco0::LimpaColecao() {
  Cria();
  FExportaBlocoP = false;
}

// SomaReceitasDocumentos0900 adds to the sums of blocks C and D with +=, so without this reset the
// amounts of an earlier run would be carried into the next 0900.
void TBloco0::InicializaValoresReceitas() {
  for (Currency* c : {&FValorRecBrutaBlocoA, &FValorRecNaoBrutaBlocoA, &FValorRecBrutaBlocoC, &FValorRecNaoBrutaBlocoC,
                      &FValorRecBrutaBlocoD, &FValorRecBrutaBlocoF, &FValorRecBrutaBlocoI, &FValorRecBrutaBloco1_RET})
    *c = Currency();
}

// The limits are tested from the newest down and the first match wins, so a new version has to go
// on top. An end date of 31/05/2018 gives "003" and 01/06/2018 gives "004". The fixed three digits
// let GetReg0110 compare versions as text.
std::string TBloco0::GetVersaoLayout() const {
  const TDateTime f = FDaoAgregado ? FDaoAgregado->FDataFim : TDateTime();
  if (f >= EncodeDate(2020, 1, 1)) return "006";
  if (f >= EncodeDate(2019, 1, 1)) return "005";
  if (f >= EncodeDate(2018, 6, 1)) return "004";
  if (f >= EncodeDate(2012, 7, 1)) return "003";
  if (f >= EncodeDate(2011, 4, 1)) return "002";
  return "001";
}

// The pipe separates the fields of the file, so one inside a text would shift the fields after it.
// It is removed before the cut, so the 255 positions count only what is kept, and the trim comes
// last to drop a blank the cut may leave at the end.
std::string TBloco0::SetTiraPaip(const std::string& prTexto) {
  return Trim(Copy(StringReplace(prTexto, "|", "", {rfReplaceAll}), 1, 255));
}

// A number made of one repeated digit, such as "00000000000" or "99999999999", is treated as not
// informed and comes back empty; so does a single digit. Other texts are returned trimmed, without
// a check of length or check digits.
std::string TBloco0::fRetornaCPF_CNPJ_Branco(const std::string& prNumero) {
  const std::string w = Trim(prNumero);
  if (!w.empty() && w[0] >= '0' && w[0] <= '9' && w.find_first_not_of(w[0]) == std::string::npos) return "";
  return w;
}

// Walks the UTF-8 bytes and keeps ASCII letters, digits and blanks. Punctuation and accented
// letters other than the cedilla vanish without a blank in their place: "AÇÃO & CIA." becomes "ACO
// CIA", with the two blanks that stood around the "&".
std::string TBloco0::NomeSemEspeciais(const std::string& prNome) {
  std::string w;
  for (size_t i = 0; i < prNome.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(prNome[i]);
    if (std::isalnum(c) || c == ' ') {
      w += static_cast<char>(c);
    } else if (c == 0xC3 && i + 1 < prNome.size()) {
      // Letters led by 0xC3 take two bytes. The cedilla is mapped to a plain C and the rest add
      // nothing; the extra step of i passes over the second byte so that it is not taken for a
      // character of its own.
      const unsigned char d = static_cast<unsigned char>(prNome[i + 1]);
      if (d == 0x87) w += 'C';  // Ç
      if (d == 0xA7) w += 'c';  // ç
      ++i;
    } else if (c >= 0x80) {
      // Other characters outside ASCII are dropped whole (their continuation bytes too).
      while (i + 1 < prNome.size() && (static_cast<unsigned char>(prNome[i + 1]) & 0xC0) == 0x80) ++i;
    }
  }
  return w;
}

// The answer is for the row on which the selection FCodEmp stands, so it changes when that cursor
// moves. A missing, closed, empty or finished selection gives false.
bool TBloco0::SCPSelecionada() {
  TDAOFactory* s = FDaoAgregado ? FDaoAgregado->FCodEmp : nullptr;
  return uBloco0_::Posicionado(s) && s->FindField("BDISSCP") && s->FN("BDISSCP").AsBoolean();
}

// ---- register 0145 ------------------------------------------------------------------------------

namespace uBloco0_ {

// A missing column and a null amount both read as zero, which the 0145 methods take as no revenue.
Currency Valor(TDAOFactory* d, const char* prColuna) {
  TField* f = d ? d->FindField(prColuna) : nullptr;
  return f && !f->AsVariant().IsNull() ? f->AsCurrency() : Currency();
}

// A branch of another company whose share of CPRB revenue is below 5 % (a share the run did not
// store tells nothing).
bool FilialAbaixoDe5(TDAOFactory* d) {
  // Without a current row there is no share to judge, and the company is not held back.
  if (!Posicionado(d)) return false;
  TField* p = d->FindField("BDPERCDESONERA");
  // The limit itself is not below it: 4.99 qualifies and 5.00 does not. The comparison of codes
  // after it lets the head office through: with BDCODMATRIZ 1, company 1 is not held back whatever
  // its share, while company 2 is.
  if (!p || p->AsVariant().IsNull() || !(p->AsCurrency() < Currency(5))) return false;
  return Inteiro(d, "BDCODMATRIZ") != Inteiro(d, "BDCODEMP");
}

}  // namespace uBloco0_

// A null code and a code of 0 both mean that the company has no block P configuration. The three
// SetDados0145 methods ask this first and leave everything as it is when the answer is no.
bool TBloco0::TemConfiguracaoBlocoP() {
  TDAOFactory* e = FDaoAgregado ? FDaoAgregado->FDAOEmpresa : nullptr;
  return uBloco0_::Posicionado(e) && uBloco0_::Inteiro(e, "BDCODCONFBLOCOP") != 0;
}

// The column counts from 0 and the register from 1, so a stored 1 gives 2 and a null gives 1. The
// value comes from the row on which FDAOEmpresa stands, not from the establishment the caller is
// filling.
int TBloco0::CodIncTrib() { return uBloco0_::Inteiro(FDaoAgregado->FDAOEmpresa, "BDINDTIPOINCIDENCIA") + 1; }

// Works from the current row of FDaoGerRegBlocoP. Without a row, with a branch held back by its
// share or with a zero amount, neither the flag nor the establishment changes.
void TBloco0::SetDados0145Reg(int prCodEmp) {
  namespace n = uBloco0_;
  if (!TemConfiguracaoBlocoP()) return;
  TDAOFactory* r = FDaoAgregado->FDaoGerRegBlocoP;
  if (!n::Posicionado(r) || n::FilialAbaixoDe5(r)) return;
  const Currency v = n::Valor(r, "BDVALOR");
  if (v.IsZero()) return;
  const int wIncidencia = CodIncTrib();
  // Raised before the establishment is looked up, so the flag is set even when GetIndice0140 finds
  // no such company.
  FExportaBlocoP = true;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return;
  e->COD_INC_TRIB = wIncidencia;
  e->INFO_CO.clear();
  // The remainder stops at zero: a total of 1000.00 with v at 1200.00 gives 0.00 and not -200.00.
  e->VL_REC_DEMAIS_ATIV = e->VL_REC_TOT - v < Currency() ? Currency() : e->VL_REC_TOT - v;
}

// Serves two passes over the revenue rows. With prSoma the current row is added to FVL_REC_TOT and
// no establishment is touched; without it the finished sum is stored in the establishment. The
// first pass must therefore be complete before the second starts: rows of 300.00 and 200.00 give
// each establishment 500.00.
void TBloco0::SetDados0145Filial(int prCodEmp, bool prSoma) {
  namespace n = uBloco0_;
  if (!TemConfiguracaoBlocoP()) return;
  // The exported company's own row decides for all its establishments.
  if (n::FilialAbaixoDe5(FDaoAgregado->FDaoGerRegBlocoP)) return;
  TDAOFactory* f = FDaoAgregado->FDaoGerFilialBlocoP;
  if (!n::Posicionado(f)) return;
  const Currency v = n::Valor(f, "BDVALOR");
  if (v.IsZero()) return;
  if (prSoma) {
    FVL_REC_TOT += v;
    return;
  }
  const int wIncidencia = CodIncTrib();
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return;
  e->COD_INC_TRIB = wIncidencia;
  // The legal entity's total, once per establishment whatever the number of its revenue rows.
  e->VL_REC_TOT = FVL_REC_TOT;
  e->INFO_CO.clear();
  e->VL_REC_DEMAIS_ATIV = Currency();
}

// Here each branch row is judged by its own share, unlike in SetDados0145Filial. The amounts
// accumulate in VL_REC_ATIV, so a row must be visited only once: rows of 120.00 and 80.00 for the
// same establishment give 200.00.
void TBloco0::SetDados0145Atividades(int prCodEmp) {
  namespace n = uBloco0_;
  if (!TemConfiguracaoBlocoP()) return;
  TDAOFactory* f = FDaoAgregado->FDaoGerFilialBlocoP;
  if (!n::Posicionado(f) || n::FilialAbaixoDe5(f)) return;
  const Currency v = n::Valor(f, "BDVALOR");
  if (v.IsZero()) return;
  if (TLista0140* e = GetIndice0140(prCodEmp)) e->VL_REC_ATIV += v;
}

// An SCP gives "05" whatever prIndNatPJ holds. Otherwise 0 to 5 become "00" to "05", and other
// values, such as the -1 that GetReg0000 passes for a null, give an empty code.
std::string TBloco0::GetNatJuridica(int prIndNatPJ, bool prSCP) {
  std::string w;
  if (prSCP)
    w = "05";
  else if (prIndNatPJ >= 0 && prIndNatPJ <= 5)
    w = "0" + IntToStr(prIndNatPJ);
  const int wFim = DateToRef(FDaoAgregado->FDataFim);
  // References are the year times 100 plus the month, so 201312 is December 2013. The check only
  // reports: the code is still returned and written.
  if (!w.empty() && wFim <= 201312 && prIndNatPJ > 2)
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Erro("Empresa: " + IntToStr(FDaoAgregado->GetCodEmpAtual()) + ". A natureza de pessoa jurídica \"" + w +
                      "\" não é válida para a referência: " + IntToStr(wFim),
                  true);
  return w;
}

// ---- block 0 ------------------------------------------------------------------------------------

void TBloco0::GetReg0000(bool prRetificadora, const std::string& prNumReciboAnterior, int prSitEsp, bool prSemDados,
                         int prInfComp, bool prGerarDezembro, bool prCompRecPer, bool prGerarMesAtualConfig) {
  namespace n = uBloco0_;
  TDaoAgregado& a = *FDaoAgregado;
  TDAOFactory* e = a.FDAOEmpresa;
  // A selected company comes before the current one; 0 means that none is selected. The search
  // leaves FDAOEmpresa on this company, and GetReg0100 and GetReg0110 later read that row without
  // searching again.
  const int wCodEmp = a.GetCodEmpSelecao() ? a.GetCodEmpSelecao() : a.GetCodEmpAtual();
  if (e) e->SearchKey("BDCODEMP", {Variant(wCodEmp)});
  const bool wSCP = SCPSelecionada();

  std::string wSit;
  // The option counts from 1 and the file from 0: 1 gives "0" and 5 gives "4". Values outside 1 to
  // 5 leave the field blank.
  if (prSitEsp >= 1 && prSitEsp <= 5) wSit = IntToStr(prSitEsp - 1);
  const int wIndNatPJ = n::Inteiro(e, "BDINDNATPJ", -1);
  AddLinha(registros::c0000, {GetVersaoLayout(), prRetificadora ? "1" : "0", wSit, prNumReciboAnterior, a.FDataIni,
                 a.FDataFim, NomeSemEspeciais(n::Texto(e, "BDNOMEMP_MAT")),
                 TiraTodosSinais(n::Texto(e, "BDCNPJEMP_MAT")), Trim(n::Texto(e, "BDSIGLAUF_MAT")),
                 n::Nulo(e, "BDCODCID_MAT") ? "" : a.GetCidadeIBGE(n::Inteiro(e, "BDCODCID_MAT"), false),
                 Trim(n::Texto(e, "BDSUFRAMA_MAT")), GetNatJuridica(wIndNatPJ, wSCP), a.GetIndAtvPreponderante()});

  // GetReg0110 and GetValorFormula read the row found here, so this search has to come before
  // them.
  if (a.FDAOIntEmp) a.FDAOIntEmp->SearchKey("BDCODEMP", {Variant(wCodEmp)});

  // The accounts and cost centres register their companies as establishments before 0140.
  if (a.FListaCodigos->ListaCOD_CTA().Count() > 0) {
    a.SetDaoCodigosContasContab();
    TDAOFactory* t = a.FDaoTPLA;
    const bool wContaContabil = a.FExportaContaContabil;
    for (t->First(); !t->Eof(); t->Next()) {
      GetIndice0140(n::Inteiro(t, "BDCODEMP"));
      auto r = std::make_unique<TLista0500>();
      // An account without a registration date takes the first day of the period, so the date
      // field is not left empty.
      r->DT_ALT = n::Nulo(t, "BDDATACADCTA") ? a.FDataIni : t->FN("BDDATACADCTA").AsDateTime();
      r->COD_NAT_CC = n::Texto(t, "COD_NAT_CC");
      r->IND_CTA = n::Texto(t, "IND_CTA");
      r->NIVEL = n::Inteiro(t, "NIVEL");
      // One flag, read before the loop, decides between the two code columns, so the accounts of
      // one file do not mix them.
      r->COD_CTA = wContaContabil ? n::Texto(t, "COD_CTA") : n::Texto(t, "BDCTALON");
      r->NOME_CTA = n::Texto(t, "NOME_CTA");
      r->COD_CTA_REF = n::Texto(t, "COD_CTA_REF");
      // The running number is only a key: rows are kept one by one and are not merged, even when
      // two carry the same account code.
      FLista0500->AddObjectInt(FLista0500->Count() + 1, std::move(r));
    }
  }
  if (!a.FListaCodigos->GetWhereCOD_CCUS().empty()) {
    a.SetDaoCodigosCentroCustos();
    TDAOFactory* c = a.FDaoCentroCustos;
    for (c->First(); !c->Eof(); c->Next()) {
      GetIndice0140(n::Inteiro(c, "BDCODEMP"));
      auto r = std::make_unique<TLista0600>();
      r->DT_ALT = a.FDataIni;
      r->COD_CCUS = n::Inteiro(c, "BDCODTPCC");
      r->CCUS = n::Texto(c, "BDNOMCTA");
      FLista0600->AddObjectInt(FLista0600->Count() + 1, std::move(r));
    }
  }

  FListaBlocoPrinc->Add(FContaRegistros->LinhaAbertura("0001", true));
  // 0035: the SCPs of a company whose legal nature has them.
  a.SetDAOEmpresasSCP(wIndNatPJ);
  // SetDAOEmpresasSCP has to run before FDAOEmpresaSCP is read. The legal natures 0 to 2, and the
  // -1 of a null, write no 0035.
  if (TDAOFactory* s = a.FDAOEmpresaSCP; s && wIndNatPJ > 2) {
    for (s->First(); !s->Eof(); s->Next()) {
      const std::string wId = TiraTodosSinais(n::Texto(s, "BDIDENTIFICACAOSCP"));
      // The identification is filled with zeros on the left to 14 positions and cut there: "123"
      // gives "00000000000123".
      AddLinha(registros::c0035, {Copy(PadLeft(wId, 14, '0'), 1, 14), n::Texto(s, "BDDESCSCP"), n::Texto(s, "BDINFCOMPSCP")});
    }
  }
  GetReg0100();
  GetReg0110();
  // Register 0120 states why a file has nothing to declare, so it is written only when the caller
  // says there is no data.
  if (prSemDados) GetReg0120(prGerarDezembro, prInfComp, prGerarMesAtualConfig);
  GetReg0140();
  // The accounts and cost centres were read before 0140 so that their companies are registered,
  // but their lines belong after the establishments in the file, hence the separate loops here.
  for (int i = 0; i < FLista0500->Count(); ++i) {
    auto* r = FLista0500->Objeto<TLista0500>(i);
    AddLinha(registros::c0500, {r->DT_ALT, r->COD_NAT_CC, r->IND_CTA, r->NIVEL, r->COD_CTA, r->NOME_CTA,
                   r->COD_CTA_REF, ""});
  }
  for (int i = 0; i < FLista0600->Count(); ++i) {
    auto* r = FLista0600->Objeto<TLista0600>(i);
    AddLinha(registros::c0600, {r->DT_ALT, r->COD_CCUS, r->CCUS});
  }
  // The fixed areas block F named by themselves.
  const TListaObjetos& wCentros = a.FListaCodigos->ListaCOD_CCUS();
  std::vector<TCOD_CCUS*> wAreas;
  for (int i = 0; i < wCentros.Count(); ++i) wAreas.push_back(wCentros.Objeto<TCOD_CCUS>(i));
  // Sorts a copy of the pointers, so the shared list keeps its own order. The codes are compared
  // as texts by the comparison of TListaObjetos, and the stable sort keeps entries with equal
  // codes in the order in which they were added.
  std::stable_sort(wAreas.begin(), wAreas.end(), [](const TCOD_CCUS* x, const TCOD_CCUS* y) {
    return TListaObjetos::Compara(IntToStr(x->COD_CCUS), IntToStr(y->COD_CCUS)) < 0;
  });
  for (const TCOD_CCUS* c : wAreas)
    if (!c->CCUS.empty()) AddLinha(registros::c0600, {c->DT_ALT, c->COD_CCUS, c->CCUS});
  if (prCompRecPer) GetReg0900();
}

// Call it after GetReg0000: the closing line carries the number of lines of the block, so it can
// be made only when the others have been counted.
void TBloco0::SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) {
  prListaPrincipal.AddStrings(*FListaBlocoPrinc);
  prListaPrincipal.Add(FContaRegistros->LinhaEncerramento("0990"));
}

void TBloco0::GetReg0100() {
  namespace n = uBloco0_;
  TDaoAgregado& a = *FDaoAgregado;
  TDAOFactory* c = a.FDAOContabilista;
  // Reads the company row on which GetReg0000 left FDAOEmpresa. A null code becomes 0 and is
  // handled as a company without an accountant.
  const int wCont = n::Inteiro(a.FDAOEmpresa, "BDCODCONTYK");
  // An accountant not found writes the register empty and says so (never another office's data).
  if (!c || wCont <= 0 || !c->SearchKey("BDCODCONT", {Variant(wCont)})) {
    const std::string wEmp = IntToStr(a.GetCodEmpAtual());
    // A company without one is told so, with the command that gives it one.
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Erro(wCont <= 0 ? "Empresa: " + wEmp +
                                   ". A empresa não tem contador: o registro 0100 foi gerado sem os seus dados. Informe-o "
                                   "com \"escrita empresa alterar --codigo " + wEmp +
                                   " --contador-nome NOME --contador-cpf CPF --contador-crc CRC\"."
                             : "Empresa: " + wEmp + ". Contabilista " + IntToStr(wCont) +
                                   " não encontrado no cadastro: o registro 0100 foi gerado sem os seus dados.",
                  true);
    // One empty value for each field of the layout keeps the line at its full number of fields.
    AddLinha(registros::c0100, std::vector<arquivo::TValorCampo>(std::size(registros::cCampos0100)));
    return;
  }
  // The number decides: without one the area code is dropped too, so a code does not go out alone.
  // Otherwise the code is padded to two positions before the number.
  auto Fone = [&](const char* prDDD, const char* prFone) -> std::string {
    const std::string wFone = Trim(TiraTodosSinais(n::Texto(c, prFone)));
    if (wFone.empty()) return "";
    return PadLeft(n::Texto(c, prDDD), 2, ' ') + TDigitosTelefone::GetFone(n::Texto(c, prFone), " ", 8);
  };
  std::string wCNPJ = Trim(TiraTodosSinais(n::Texto(c, "BDCNPJESC")));
  // Only a number of exactly 14 positions is taken as the CNPJ of the office, and one made of a
  // repeated digit is blanked as well. Other lengths leave the field empty.
  wCNPJ = wCNPJ.size() == 14 ? fRetornaCPF_CNPJ_Branco(wCNPJ) : std::string();
  const std::string wLogr = Trim(n::Texto(c, "BDLOGRCONT"));
  // The street type, when given, goes before the street (never a leading blank, never lost).
  const std::string wEnd = !wLogr.empty() ? Trim(wLogr + " " + SetTiraPaip(n::Texto(c, "BDENDCONT")))
                                          : SetTiraPaip(n::Texto(c, "BDENDCONT"));
  AddLinha(registros::c0100, {SetTiraPaip(n::Texto(c, "BDNOMECONT")), fRetornaCPF_CNPJ_Branco(TiraTodosSinais(n::Texto(c, "BDCPFCONT"))),
                 TiraTodosSinais(n::Texto(c, "BDCRCCONT")), wCNPJ, TiraTodosSinais(n::Texto(c, "BDCEPCONT")), wEnd,
                 n::Texto(c, "BDNUMEROCONT"), SetTiraPaip(n::Texto(c, "BDCOMPLCONT")),
                 SetTiraPaip(n::Texto(c, "BDBAIRROCONT")), Fone("BDDDDCONT", "BDFONECONT"),
                 Fone("BDDDDFAXCONT", "BDFAXCONT"), SetTiraPaip(n::Texto(c, "BDEMAILCONT")),
                 n::Nulo(c, "BDCODCID") ? "" : a.GetCidadeIBGE(n::Inteiro(c, "BDCODCID"), false)});
}

void TBloco0::GetReg0110() {
  namespace n = uBloco0_;
  TDaoAgregado& a = *FDaoAgregado;
  TDAOFactory* p = a.FDAOIntEmp;
  // The stored regime counts from 0 and the register from 1, as the messages of GetValorFormula
  // show: a stored 0 is 1, exclusively non-cumulative, and a stored 2 is 3, both regimes.
  int wInc = n::Inteiro(p, "BDINCTRIB") + 1;
  std::string wCrit = Trim(n::Texto(p, "BDCODCRITEXP"));
  // An ostensive company whose SCPs are filed with it takes both regimes when they differ.
  TDAOFactory* s = a.FDAOEmpresaSCPAux;
  if (p && !n::Texto(p, "BDEXPORTAPORSCP").empty() && !p->FN("BDEXPORTAPORSCP").AsBoolean() && s && s->Active()) {
    const int wEmp = n::Inteiro(p, "BDCODEMP");
    if ((wInc == 1 || wInc == 2) && s->SearchKey("BDCODEMP;BDINCTRIB_SCP", {Variant(wEmp), Variant(0)})) {
      wInc = 3;
      wCrit = "9";
    } else if (wInc == 1 && s->SearchKey("BDCODEMP;BDINCTRIB_SCP", {Variant(wEmp), Variant(1)})) {
      wInc = 3;
    }
  }
  const int wMetodo = n::Inteiro(p, "BDMETODOAPRO");
  // The appropriation method concerns non-cumulative credits, so it stays blank under regime 2. It
  // is shifted by one as well: a stored 1 is written as 2.
  std::vector<arquivo::TValorCampo> wCampos{wInc, (wInc == 1 || wInc == 3) ? arquivo::TValorCampo(wMetodo + 1) : "",
                                            n::Inteiro(p, "BDTPCONTAPU") + 1};
  // Comparing texts works because the versions have three digits with leading zeros. The size of
  // wCampos, three or four, later decides how many fields of the layout are used, so a field must
  // not be added without regard to the version.
  if (GetVersaoLayout() >= "003") {
    if (wInc == 1 || wInc == 3 || a.FInstFinanceira)
      wCampos.push_back("");
    else
      wCampos.push_back(n::Inteiro(a.FDAOEmpresa, "BDTIPOAPURACAO") == 1 ? "1" : wCrit);
  }
  // Before version 003 the layout ends at COD_TIPO_CONT.
  AddLinha(registros::c0110.Primeiros(wCampos.size()), wCampos);
  // A stored method of 1 is the proportional one, written as 2. Only that method needs the
  // revenues of 0111, and only where there is a non-cumulative regime.
  if (wMetodo == 1 && (wInc == 1 || wInc == 3)) GetReg0111();
}

// Takes one revenue of 0111 from the user's formula in the column prColuna. A blank formula gives
// 0, with a notice when the regime calls for the formula. prTitulo is more than message text: it
// is compared with "Receita Bruta Cumulativa" to choose the rule, so changing that title in
// GetReg0111 changes the check.
double TBloco0::GetValorFormula(const std::string& prColuna, const std::string& prTitulo) {
  namespace n = uBloco0_;
  TDaoAgregado& a = *FDaoAgregado;
  TDAOFactory* p = a.FDAOIntEmp;
  const std::string wFormula = Trim(n::Texto(p, prColuna.c_str()));
  if (!wFormula.empty()) {
    TParserFormulaKVT* f = GetParserFormulaKVT();
    f->SetMatrizFilial(true);
    const Variant v = f->Execute(wFormula, n::Inteiro(p, "BDCODEMP"), IntToStr(DateToRef(a.FDataIni)),
                                 FormatDateTime("dd/mm/yyyy", a.FDataIni), FormatDateTime("dd/mm/yyyy", a.FDataFim), 0,
                                 "", "");
    // A formula that yields no value counts as zero revenue, without a notice.
    return v.IsNull() ? 0 : v.AsFloat();
  }
  // These are the stored values, one lower than the numbers in the messages: wInc 2 is their 3 and
  // wMetodo 1 is their 2. The cumulative revenue is asked for only when both regimes apply; the
  // other three are asked for when wInc is 0 or 2.
  const int wInc = n::Inteiro(p, "BDINCTRIB"), wMetodo = n::Inteiro(p, "BDMETODOAPRO");
  const std::string wInicio = "O preenchimento da formula \"" + prTitulo +
                              "\" é obrigatório se o campo \"Método de apropriação\" for igual a 2 - Método de rateio "
                              "proporcional e o campo \"Incidência tributária\"";
  std::string wMensagem;
  if (SameText(prTitulo, "Receita Bruta Cumulativa")) {
    if (wInc == 2 && wMetodo == 1) wMensagem = wInicio + " for igual a 3 - Regimes não-cumulativo e cumulativo";
  } else if ((wInc == 0 || wInc == 2) && wMetodo == 1) {
    wMensagem = wInicio +
                " for igual 1 - Exclusivamente no regime não-cumulativo ou 3 - Regimes não-cumulativo e cumulativo";
  }
  if (!wMensagem.empty())
    if (TInconsistencias_KVT* l = Inconsistencias()) l->Add_Informativo(wMensagem, "Registro 0111", true);
  return 0;
}

// Each result becomes Currency before the sum, so the total adds the fixed-point amounts of the
// line and not their floating-point originals. The order of the calls is also the order of the
// fields.
void TBloco0::GetReg0111() {
  const Currency v1(GetValorFormula("BDRBNCUMTRIBMI", "Tributada no Mercado Interno"));
  const Currency v2(GetValorFormula("BDRBNCUMNTMI", "Não Tributada no Mercado Interno"));
  const Currency v3(GetValorFormula("BDRBNCUMEXP", "Exportação"));
  const Currency v4(GetValorFormula("BDRBCUM", "Receita Bruta Cumulativa"));
  AddLinha(registros::c0111, {v1, v2, v3, v4, v1 + v2 + v3 + v4});
}

// Takes the reason for the empty file from one of three places: the saved settings of the whole
// year, the saved setting of the month, or prInfComp. When both flags are set,
// prGerarMesAtualConfig wins and only one month is written.
void TBloco0::GetReg0120(bool prGerarDezembro, int prInfComp, bool prGerarMesAtualConfig) {
  TDaoAgregado& a = *FDaoAgregado;
  const int wEmp = a.GetCodEmpSelecao() ? a.GetCodEmpSelecao() : a.GetCodEmpAtual();
  // The code is the part of the description before the first blank; a description without a blank
  // is used whole.
  auto Codigo = [](int prValor) {
    const std::string w = TPreencheCombosYK::GetDescricaoInfCompSped(static_cast<int16_t>(prValor));
    return w.substr(0, w.find(' '));
  };
  const int wAno = YearOf(a.FDataIni);
  if (prGerarDezembro && !prGerarMesAtualConfig) {
    TSQLMGRDoPool q;
    TTextoSQL w("select BDCODEMP, BDREFERENCIA, BDSEMDADOS, BDINFCOMP from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
    // Fetches the rows from January of the year on, 202301 for 2023, and also the company's latest
    // row, so that a setting from an earlier year still serves when this year has none.
    w << wEmp << " and (BDREFERENCIA >= " << wAno * 100 + 1
      << " or BDREFERENCIA = (select max(p.BDREFERENCIA) from OKA_INT_TSPED_PIS_COFINS p where p.BDCODEMP = " << wEmp
      << ")) order by BDREFERENCIA";
    q->CommandText(w.Texto());
    if (q->IsEmpty()) return;
    q->First();
    // The query is sorted by reference, so this is the earliest row fetched. Its value serves the
    // months before the first one that has a row of its own.
    int wLembrado = uBloco0_::Inteiro(q.Get(), "BDINFCOMP", -1);
    for (int m = 1; m <= 12; ++m) {
      const bool wTem = q->SearchKey("BDREFERENCIA", {Variant(wAno * 100 + m)});
      // A month without a row keeps the last value seen. With rows for 202301 and 202304, both
      // holding a value, months 01 to 03 take January's and months 04 to 12 take April's. A null
      // is remembered as -1, which writes no line.
      if (wTem) wLembrado = uBloco0_::Inteiro(q.Get(), "BDINFCOMP", -1);
      if (wLembrado >= 0 && !uBloco0_::Nulo(q.Get(), "BDINFCOMP"))
        AddLinha(registros::c0120, {PadLeft(IntToStr(m), 2, '0') + IntToStr(wAno), Codigo(wLembrado)});
    }
    return;
  }
  // The register wants the month before the year: March 2023 is "032023", while the references in
  // the tables read 202303.
  const std::string wMes = PadLeft(IntToStr(MonthOf(a.FDataIni)), 2, '0') + IntToStr(wAno);
  if (prGerarMesAtualConfig) {
    const int wRef = DateToRef(a.FDataIni);
    TSQLMGRDoPool q;
    TTextoSQL w("select first 1 BDINFCOMP from OKA_INT_TSPED_PIS_COFINS where BDCODEMP = ");
    // The newest setting not later than the month applies: for 202305, with rows for 202301,
    // 202304 and 202308, it is that of 202304.
    w << wEmp << " and BDREFERENCIA <= " << wRef << " order by BDREFERENCIA desc";
    q->CommandText(w.Texto());
    // Only an SCP without any setting of its own gets this far. It takes the setting of the
    // company it is linked to, using the latest link and the latest setting that are not later
    // than the month.
    if (q->IsEmpty() && SCPSelecionada()) {
      TTextoSQL s("select first 1 p.BDINFCOMP from OKA_INT_TSPED_PIS_COFINS p where p.BDCODEMP = (select first 1"
                  " scp.BDCODEMP from TEMPRESAS_SCP scp where scp.bdcodempscp = ");
      s << wEmp << " and scp.bdrefemp <= " << wRef << " order by scp.bdrefemp desc) and p.BDREFERENCIA <= " << wRef
        << " order by p.BDREFERENCIA desc";
      q->CommandText(s.Texto());
    }
    // No row, a null or a negative value writes no 0120 at all; prInfComp is not used as a
    // substitute here.
    if (!q->IsEmpty() && !uBloco0_::Nulo(q.Get(), "BDINFCOMP") && q->FN("BDINFCOMP").AsInteger() >= 0)
      AddLinha(registros::c0120, {wMes, Codigo(q->FN("BDINFCOMP").AsInteger())});
    return;
  }
  AddLinha(registros::c0120, {wMes, Codigo(prInfComp)});
}

namespace uBloco0_ {

// The exits of the month that count: the group's (or the company's alone), not cancelled, denied or
// unused, of the given models.
void SaidasDoMes(TTextoSQL& w, const TDaoAgregado& a, bool prSoEmpresa, int prEmpresa) {
  // The text starts with a blank and continues a "where" or "and" the caller has already written,
  // and the table of exits must carry the alias m.
  w << " m.BDDATAEMISSAO between ";
  w.Data(a.FDataIni) << " and ";
  // A null situation counts as 0, so such a note is included; without the coalesce, the comparison
  // with null would drop it.
  w.Data(a.FDataFim) << " and coalesce(m.BDCODSITNF, 0) not in (2, 3, 4, 5)";
  if (prSoEmpresa) {
    // prEmpresa matters only in this branch. In the other one an empty FWhereEmp adds no company
    // condition.
    w << " and m.BDCODEMP = " << prEmpresa;
  } else if (!a.FWhereEmp.Vazio()) {
    w << " and ";
    a.FWhereEmp.Escreve(w, "m");
  }
}

// The nature of an item is exported to this file (none, or one not marked out of it).
constexpr TTextoSQL::TTrecho cNaturezaExportavel = " (n.BDNAOEXPEFDCONT is null or upper(trim(n.BDNAOEXPEFDCONT)) = 'FALSE')";

// A sum over no rows still returns one row, with a null in it, so both the empty result and the
// null have to become zero.
Currency Soma(const TTextoSQL& prSQL) {
  TSQLMGRDoPool q;
  q->CommandText(prSQL.Texto());
  return q->IsEmpty() || q->FN("BDVALOR").IsNull() ? Currency() : q->FN("BDVALOR").AsCurrency();
}

}  // namespace uBloco0_

// Adds to the block sums and does not reset them, so a second call without
// InicializaValoresReceitas in between would count the same notes twice.
void TBloco0::SomaReceitasDocumentos0900() {
  namespace n = uBloco0_;
  if (!FDaoAgregado) return;
  TDaoAgregado& a = *FDaoAgregado;
  // The part of each goods note that is not its products (freight, insurance, other charges, taxes
  // added to the note), per note and only where positive.
  {
    // The filter on positive values works on each note, not on the total. A note with items of
    // 110.00 and products of 100.00 gives 10.00; one with 90.00 and 100.00 gives -10.00 and is
    // dropped, so the two add 10.00 and not 0.00. The left joins keep items without a registered
    // nature, which count as exportable.
    TTextoSQL w("select sum(x.BDVALOR) BDVALOR from (select coalesce((select sum(i.BDVLRCONTAB) from"
                " OKA_EMP_TMOVSAIITENS i left join OKA_BASE_TNATOP n on (n.BDCODNAT = i.BDCODNAT) where"
                " i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE and");
    w << n::cNaturezaExportavel
      << "), 0) - coalesce((select sum(p.BDVLRITEM) from OKA_EMP_TMOVSAIITENS i join OKA_EMP_TMOVPROSAI p on"
         " (p.BDCODEMP = i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM) left join OKA_BASE_TNATOP n"
         " on (n.BDCODNAT = i.BDCODNAT) where i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE and"
      << n::cNaturezaExportavel
      << "), 0) BDVALOR from OKA_EMP_TMOVSAI m where m.BDMODELO in (1, 4, 55, 65, 100) and";
    n::SaidasDoMes(w, a, false, 0);
    w << " and exists (select 1 from OKA_EMP_TMOVSAIITENS i left join OKA_BASE_TNATOP n on (n.BDCODNAT ="
         " i.BDCODNAT) where i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE and"
      << n::cNaturezaExportavel << ")) x where x.BDVALOR > 0";
    FValorRecNaoBrutaBlocoC += n::Soma(w);
  }
  // The product lines of the goods notes and consumer notes (C170), of a taxed or untaxed revenue.
  {
    // The product table is joined without "left", so an item without product lines adds nothing
    // here. A null BDCODCSTCOF fails the range test and leaves the line out as well.
    TTextoSQL w("select sum(coalesce(p.BDVLRITEM, 0)) BDVALOR from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAIITENS i on"
                " (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) join OKA_EMP_TMOVPROSAI p on (p.BDCODEMP ="
                " i.BDCODEMP and p.BDCHAVE = i.BDCHAVE and p.BDORDEM = i.BDORDEM) left join OKA_BASE_TNATOP n on"
                " (n.BDCODNAT = i.BDCODNAT) where m.BDMODELO in (1, 4, 55, 65, 100) and p.BDCODCSTCOF between 1 and 9"
                " and");
    w << n::cNaturezaExportavel << " and";
    n::SaidasDoMes(w, a, false, 0);
    FValorRecBrutaBlocoC += n::Soma(w);
  }
  // The CF-e SAT (C870).
  FValorRecBrutaBlocoC += a.GetReceitaBrutaCFeSAT();
  // The telecommunication and communication services summed per day (D300), of the company alone.
  {
    // Only notes tied to a daily summary through OKA_EMP_TD400SAI count, since the joins drop the
    // others. The amount is the accounting value of the items, and the nature of the operation is
    // not tested.
    TTextoSQL w("select sum(coalesce(i.BDVLRCONTAB, 0)) BDVALOR from OKA_EMP_TMOVSAI m join OKA_EMP_TMOVSAIITENS i on"
                " (i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) join OKA_EMP_TD400SAI d on (d.BDCODEMP ="
                " m.BDCODEMP and d.BDCHAVE = m.BDCHAVE) join OKA_EMP_TRESMOVDIARIO r on (r.BDCODEMP = d.BDCODEMP and"
                " r.BDCODIGO = d.BDCODIGO) where m.BDMODELO in (13, 14, 15, 16) and d.BDCODCSTCOF between 1 and 9"
                " and");
    n::SaidasDoMes(w, a, true, a.GetCodEmpAtual());
    FValorRecBrutaBlocoD += n::Soma(w);
  }
}

void TBloco0::GetReg0900() {
  // The documents of the month that no block writer walks, unless the company's revenue came by
  // the cash or competence registers of block F (F500/F550), which already carry it.
  if (FDaoAgregado && !FDaoAgregado->FGerouF550RegComp && !FDaoAgregado->FGerouF500RegCX) SomaReceitasDocumentos0900();
  // Done before the totals, so that a negative part cannot pull a total below the gross revenue:
  // 100.00 gross with -5.00 gives a total of 100.00 and a part of 0.00.
  if (FValorRecNaoBrutaBlocoA < Currency()) FValorRecNaoBrutaBlocoA = Currency();
  if (FValorRecNaoBrutaBlocoC < Currency()) FValorRecNaoBrutaBlocoC = Currency();
  // Each block's total revenue is its gross revenue and the part that is not (which it contains).
  const Currency wTotalA = FValorRecBrutaBlocoA + FValorRecNaoBrutaBlocoA;
  // The part outside the gross revenue is shown both inside the total and by itself: 1000.00 gross
  // and 50.00 outside it give fields of 1050.00 and 50.00.
  const Currency wTotalC = FValorRecBrutaBlocoC + FValorRecNaoBrutaBlocoC;
  const Currency wTotal = wTotalA + wTotalC + FValorRecBrutaBlocoD + FValorRecBrutaBlocoF + FValorRecBrutaBlocoI +
                          FValorRecBrutaBloco1_RET;
  // Blocks D, F, I and 1 carry no revenue outside the gross revenue.
  AddLinha(registros::c0900, {wTotalA, FValorRecNaoBrutaBlocoA, wTotalC, FValorRecNaoBrutaBlocoC, FValorRecBrutaBlocoD,
                              Currency(), FValorRecBrutaBlocoF, Currency(), FValorRecBrutaBlocoI, Currency(),
                              FValorRecBrutaBloco1_RET, Currency(), wTotal,
                              FValorRecNaoBrutaBlocoA + FValorRecNaoBrutaBlocoC});
}

// ---- the establishment registry ---------------------------------------------------------------

TLista0140* TBloco0::GetIndice0140(int prCodEmp) {
  namespace n = uBloco0_;
  // Finds the establishment, or builds it from the company registry on first use. The entry
  // belongs to FLista0140 and the pointer lasts until LimpaColecao replaces the list. Null means
  // that the company is not registered or that the registry is not open, and callers have to test
  // for it.
  const int i = FLista0140->IndexOfInt(prCodEmp);
  if (i >= 0) return FLista0140->Objeto<TLista0140>(i);
  TDAOFactory* e = FDaoAgregado ? FDaoAgregado->FDAOEmpresa : nullptr;
  if (!e || !e->Active() || e->IsEmpty()) return nullptr;
  // Other methods read the current row of FDAOEmpresa, so its position is put back on both ways
  // out after the search has moved it.
  const int wRecNo = e->GetRecNo();
  if (!e->SearchKey("BDCODEMP", {Variant(prCodEmp)})) {
    e->SetRecNo(wRecNo);
    return nullptr;
  }
  auto r = std::make_unique<TLista0140>();
  r->CODEMP = prCodEmp;
  r->NOME = NomeSemEspeciais(n::Texto(e, "BDNOMEMP"));
  r->CNPJ = n::Texto(e, "BDCNPJEMP");
  r->UF = Trim(n::Texto(e, "BDSIGLAUF"));
  r->IE = Trim(n::Texto(e, "BDIEEMP"));
  // The word for an exempt company is not a registration number, so the field goes out blank.
  if (UpperCase(r->IE) == "ISENTO") r->IE.clear();
  r->COD_MUN = n::Nulo(e, "BDCODCID") ? "" : FDaoAgregado->GetCidadeIBGE(n::Inteiro(e, "BDCODCID"), false);
  r->IM = n::Texto(e, "BDIMEMP");
  r->SUFRAMA = n::Texto(e, "BDSUFRAMA");
  r->MATRIZ = n::Nulo(e, "BDCODMATRIZ");
  r->COD_INC_TRIB = n::Inteiro(e, "BDINDTIPOINCIDENCIA") + 1;
  // Read before the recursive call. That call runs before the branch is stored, so the head office
  // enters the list first, and it returns the data set to the branch's row. The comparison with
  // prCodEmp keeps a company that names itself as head office from calling itself without end.
  const int wMatriz = n::Inteiro(e, "BDCODMATRIZ");
  // The head office comes with its branch.
  if (!r->MATRIZ && wMatriz != prCodEmp) GetIndice0140(wMatriz);
  // The pointer is taken before the move, because r is empty afterwards.
  TLista0140* w = r.get();
  FLista0140->AddObjectInt(prCodEmp, std::move(r));
  e->SetRecNo(wRecNo);
  return w;
}

// Registers a participant once per establishment, under its number. The data of the first document
// stays, and later calls with the same number return early.
void TBloco0::SetSearchParticipante(int prCodEmp, TDAOFactory& prDao, const std::string& prCodMun) {
  namespace n = uBloco0_;
  if (!ExportaParticipante(prDao)) return;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return;
  const int wTer = n::Inteiro(&prDao, "BDCODTER");
  if (e->REG_0150.IndexOfInt(wTer) >= 0) return;
  // Comes after the test for duplicates, so a participant without a city is reported when it is
  // registered and not for each of its documents.
  if (n::Inteiro(&prDao, "BDCODCID") < 1)
    if (TInconsistencias_KVT* l = Inconsistencias())
      l->Add_Informativo("Participante: " + IntToStr(wTer) + ". Cidade não informada!", true);
  auto r = std::make_unique<TLista0150>();
  r->COD_PART = wTer;
  r->NOME = Trim(StringReplace(n::Texto(&prDao, "BDNOMETER"), "|", "", {rfReplaceAll}));
  // The registered country code is used unless it is blank or "0". In that case a state other than
  // EX gives 1058, while EX keeps what was registered, because no country can be deduced from it.
  const std::string wSped = Trim(n::Texto(&prDao, "BDCODSPED"));
  if (!wSped.empty() && wSped != "0")
    r->COD_PAIS = wSped;
  else if (UpperCase(Trim(n::Texto(&prDao, "BDSIGLAUF"))) != "EX")
    r->COD_PAIS = "1058";
  else
    r->COD_PAIS = wSped;
  // The length chooses the field: 14 digits go to CNPJ and everything else goes to CPF, including
  // the empty text of a blanked number.
  const std::string wDoc = fRetornaCPF_CNPJ_Branco(Trim(TiraTodosSinais(n::Texto(&prDao, "BDCGCTER"))));
  (wDoc.size() == 14 ? r->CNPJ : r->CPF) = wDoc;
  r->IE = SoNumeros(n::Texto(&prDao, "BDIETER"));
  r->COD_MUN = prCodMun;
  r->SUFRAMA = SetTiraPaip(n::Texto(&prDao, "BDINSCSUFRAMATER"));
  if (r->SUFRAMA == "0") r->SUFRAMA.clear();
  const std::string wLogr = Trim(n::Texto(&prDao, "BDLOGRTER"));
  r->ENDERECO = !wLogr.empty() ? Trim(wLogr + " " + SetTiraPaip(n::Texto(&prDao, "BDENDTER")))
                               : SetTiraPaip(n::Texto(&prDao, "BDENDTER"));
  r->NUM = n::Texto(&prDao, "BDNUMTER");
  r->COMPL = SetTiraPaip(n::Texto(&prDao, "BDCOMPTER"));
  r->BAIRRO = SetTiraPaip(n::Texto(&prDao, "BDBAITER"));
  e->REG_0150.AddObjectInt(wTer, std::move(r));
}

// Returns the position of the unit in REG_0190, which the product entries keep and
// SetRemoveUnidadeMedida takes back, or -1 when there is no unit or no establishment.
int TBloco0::SetSearchUnMedida(int prCodEmp, const std::string& prUnidade, const std::string& prDescricao) {
  if (prUnidade.empty() && prDescricao.empty()) return -1;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return -1;
  // One text per unit in the whole file: 0190, 0200 and C170 write it as TextoUnidade does, so
  // registrations that differ only in case or blanks are one unit; of those, the description is the
  // one of the registration whose text sorts last, as registered.
  const std::string wChave = TextoUnidade(prUnidade);
  const int i = e->REG_0190.IndexOf(wChave);
  if (i < 0) {
    auto r = std::make_unique<TLista0190>();
    r->UNID = prUnidade;
    r->DESCR = prDescricao;
    e->REG_0190.AddObject(wChave, std::move(r));
  } else {
    auto* r = e->REG_0190.Objeto<TLista0190>(i);
    // Each further use is counted, so that SetRemoveUnidadeMedida can take back one use without
    // removing a unit that others still need.
    ++r->QTDUTI;
    // Of "UN" and "un" the second sorts later, so it replaces the first and brings its
    // description, whichever of them came first.
    if (r->UNID < prUnidade) {
      r->UNID = prUnidade;
      r->DESCR = prDescricao;
    }
  }
  // Searched again because i is still -1 when the unit has just been added.
  return e->REG_0190.IndexOf(wChave);
}

// Takes back one use and deletes the unit with the last one. FLista0140 is searched directly,
// because GetIndice0140 would register an establishment that is not there yet. A position outside
// the list, such as the -1 of SetSearchUnMedida, is ignored.
void TBloco0::SetRemoveUnidadeMedida(int prCodEmp, int prIndice) {
  const int i = FLista0140->IndexOfInt(prCodEmp);
  if (i < 0) return;
  TLista0140* e = FLista0140->Objeto<TLista0140>(i);
  if (prIndice < 0 || prIndice >= e->REG_0190.Count()) return;
  auto* r = e->REG_0190.Objeto<TLista0190>(prIndice);
  if (r->QTDUTI <= 1)
    e->REG_0190.Delete(prIndice);
  else
    --r->QTDUTI;
}

// The key is the outgoing code or, without one, the product number as text: product 15 without a
// code is kept as "15". With neither a code nor a positive number nothing is registered.
void TBloco0::SetSearchProduto(int prCodEmp, int prProduto, const std::string& prCodSaida, const std::string& prUnidade,
                               const std::string& prDescUnidade, int prEmpresaCadastro) {
  const std::string wChave = Trim(!prCodSaida.empty() ? prCodSaida : (prProduto > 0 ? IntToStr(prProduto) : ""));
  if (wChave.empty()) return;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return;
  const int i = e->REG_0200.IndexOf(wChave);
  if (i < 0) {
    auto r = std::make_unique<TLista0200>();
    r->Codigo = wChave;
    r->Produto = prProduto;
    r->TemCodSaida = !prCodSaida.empty();
    // 0 stands for the establishment's own registry. Another company's code is kept so that
    // GetReg0200 searches for the product under that company.
    r->CodEmp = prEmpresaCadastro != prCodEmp ? prEmpresaCadastro : 0;
    r->IdxUniMed = SetSearchUnMedida(prCodEmp, prUnidade, prDescUnidade);
    e->REG_0200.AddObject(wChave, std::move(r));
    return;
  }
  auto* r = e->REG_0200.Objeto<TLista0200>(i);
  // A repeated product counts one more use of its unit and keeps the position of the unit given
  // last.
  r->IdxUniMed = SetSearchUnMedida(prCodEmp, prUnidade, prDescUnidade);
  if (!r->TemCodSaida) r->Produto = prProduto;
}

// Only the code is kept here; IncluirReg0140 looks up the name when it writes the line.
void TBloco0::SetSearchCFOP(int prCodEmp, int prCodNat) {
  if (prCodNat == 0) return;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e || e->REG_0400.IndexOfInt(prCodNat) >= 0) return;
  auto r = std::make_unique<TLista0400>();
  r->Codigo = prCodNat;
  e->REG_0400.AddObjectInt(prCodNat, std::move(r));
}

void TBloco0::SetSearchInfComplementar(int prCodEmp, const std::string& prCodigo, const std::string& prTexto) {
  if (prCodigo.empty() && prTexto.empty()) return;
  TLista0140* e = GetIndice0140(prCodEmp);
  if (!e) return;
  // Codes that differ only in case are one entry, and the text that came first stays. The code
  // itself is written as it was given.
  const std::string wChave = UpperCase(prCodigo);
  if (e->REG_0450.IndexOf(wChave) >= 0) return;
  auto r = std::make_unique<TLista0450>();
  r->COD_INF = prCodigo;
  r->TXT = prTexto;
  e->REG_0450.AddObject(wChave, std::move(r));
}

void TBloco0::GetReg0140() {
  // A company without any registered document still needs its establishment in the file, so the
  // selected one is registered here.
  if (FLista0140->Count() == 0) GetIndice0140(FDaoAgregado->GetCodEmpSelecao());
  bool wMatriz = false;
  for (int i = 0; i < FLista0140->Count() && !wMatriz; ++i) {
    auto* e = FLista0140->Objeto<TLista0140>(i);
    // The first entry marked as head office is written ahead of the rest; the second loop then
    // adds the entries without that mark, in list order.
    if (e->MATRIZ) {
      IncluirReg0140(*e);
      wMatriz = true;
    }
  }
  for (int i = 0; i < FLista0140->Count(); ++i) {
    auto* e = FLista0140->Objeto<TLista0140>(i);
    if (!e->MATRIZ) IncluirReg0140(*e);
  }
}

// Writes the establishment followed by the registers that hang from it. The order of the steps is
// the order of the lines in the file, so these blocks must not be swapped.
void TBloco0::IncluirReg0140(TLista0140& e) {
  namespace n = uBloco0_;
  AddLinha(registros::c0140, {e.CODEMP, e.NOME, TiraTodosSinais(e.CNPJ), e.UF, TiraTodosSinais(e.IE), e.COD_MUN,
                 TiraTodosSinais(e.IM), e.SUFRAMA});
  // Both amounts have to be above zero, so an establishment with no revenue from the listed
  // activities gets no 0145. A total of 1000.00 with 400.00 from those activities writes 600.00 as
  // the remainder.
  if (e.VL_REC_TOT > Currency() && e.VL_REC_ATIV > Currency())
    AddLinha(registros::c0145, {e.COD_INC_TRIB, e.VL_REC_TOT, e.VL_REC_ATIV, e.VL_REC_TOT - e.VL_REC_ATIV, ""});
  for (int i = 0; i < e.REG_0150.Count(); ++i) {
    auto* p = e.REG_0150.Objeto<TLista0150>(i);
    AddLinha(registros::c0150, {p->COD_PART, p->NOME, p->COD_PAIS, p->CNPJ, p->CPF, p->IE, p->COD_MUN, p->SUFRAMA,
                   Copy(p->ENDERECO, 1, 60), p->NUM, Copy(p->COMPL, 1, 60), p->BAIRRO});
  }
  for (int i = 0; i < e.REG_0190.Count(); ++i) {
    auto* u = e.REG_0190.Objeto<TLista0190>(i);
    AddLinha(registros::c0190, {TextoUnidade(u->UNID), UpperCase(u->DESCR)});
  }
  GetReg0200(e);
  TDAOFactory* nat = FDaoAgregado->FDAOCFOP;
  for (int i = 0; i < e.REG_0400.Count() && nat; ++i) {
    auto* c = e.REG_0400.Objeto<TLista0400>(i);
    // A nature that is not in the registry gets no 0400 line.
    if (nat->SearchKey("BDCODNAT", {Variant(c->Codigo)}))
      AddLinha(registros::c0400, {c->Codigo, SetTiraPaip(n::Texto(nat, "BDNOMENAT"))});
  }
  for (int i = 0; i < e.REG_0450.Count(); ++i) {
    auto* t = e.REG_0450.Objeto<TLista0450>(i);
    AddLinha(registros::c0450, {SetTiraPaip(t->COD_INF), SetTiraPaip(t->TXT)});
  }
}

void TBloco0::GetReg0200(TLista0140& e) {
  namespace n = uBloco0_;
  TDAOFactory* p = FDaoAgregado->FDAOProduto;
  if (!p || !p->Active()) return;
  for (int i = 0; i < e.REG_0200.Count(); ++i) {
    auto* r = e.REG_0200.Objeto<TLista0200>(i);
    // The product links keep the product number as text; an item described by another company's
    // registry is looked up there.
    const int wCadastro = r->CodEmp > 0 ? r->CodEmp : e.CODEMP;
    // The most exact search comes first, by company, outgoing code and product number. Each later
    // one runs only if those before it failed: a code of up to 8 characters is tried as a product
    // number, and for an SCP the search is repeated under the company in BDCODEMPSCP.
    bool wAchou = p->SearchKey("BDCODEMP;BDCODSAIDA;BDCODPROD",
                               {Variant(wCadastro), Variant(r->Codigo), Variant(IntToStr(r->Produto))});
    if (!wAchou && r->Codigo.size() <= 8)
      wAchou = p->SearchKey("BDCODEMP;BDCODPROD", {Variant(wCadastro), Variant(SoNumeros(r->Codigo))});
    if (!wAchou && SCPSelecionada()) {
      const int wSCP = FDaoAgregado->FCodEmp->FN("BDCODEMPSCP").AsInteger();
      wAchou = p->SearchKey("BDCODEMP;BDCODPROD", {Variant(wSCP), Variant(IntToStr(r->Produto))}) ||
               p->SearchKey("BDCODEMP;BDCODPROD", {Variant(wSCP), Variant(SoNumeros(r->Codigo))});
    }
    // An item that no search finds is passed over together with its 0205, 0206 and 0208, without a
    // message.
    if (!wAchou) continue;
    // The code comes from the row that was found and not from the key of the entry, which may be
    // just the product number.
    const std::string wCodItem = GetCodProdSaida(*p);
    const std::string wDesc = n::Texto(p, "BDDESCPROD");
    const std::string wNCM = TiraTodosSinais(n::Texto(p, "BDCLASSIFICACAO").empty() ? n::Texto(p, "BDNCMPROD")
                                                                                        : n::Texto(p, "BDCLASSIFICACAO"));
    const std::string wGenero = Trim(n::Texto(p, "BDGENERO"));
    // The item type as the EFD ICMS/IPI writes the same product: a product without one in the
    // registry is goods for resale (00); the field is required.
    std::string wTipo = Trim(n::Texto(p, "BDTIPOSER"));
    if (wTipo.empty()) wTipo = "00";
    // The service code is filled only for genre "00"; for other genres the field stays blank even
    // when the registry has one.
    AddLinha(registros::c0200, {wCodItem, GetASCIIChars(SetTiraPaip(wDesc)), n::Texto(p, "BDCODIGOEAN"), "",
                   TextoUnidade(n::Texto(p, "BDAPEUNIMED")), wTipo, wNCM, "", wGenero,
                   wGenero == "00" ? n::Texto(p, "BDSERVICO") : "", ""});
    // 0205, 0206 and 0208 describe the product of the 0200 just written, so they have to follow it
    // before the next product begins.
    GetReg0205(wCadastro, r->Codigo, wDesc);
    const std::string wAnp = Trim(n::Texto(p, "BDANP"));
    if (!wAnp.empty()) AddLinha(registros::c0206, {wAnp});
    const std::string wTab = n::Texto(p, "BDCODTABINCID"), wGru = n::Texto(p, "BDGRUPO"),
                      wMarca = n::Texto(p, "BDMARCA");
    if (!wTab.empty() || !wGru.empty() || !wMarca.empty()) AddLinha(registros::c0208, {wTab, wGru, wMarca});
  }
}

// Writes the earlier descriptions of a product. The history is searched by outgoing code first,
// and a code of up to 7 characters is then tried as a product number.
void TBloco0::GetReg0205(int prCodEmp, const std::string& prCodigo, const std::string& prDescricao) {
  namespace n = uBloco0_;
  TDAOFactory* h = FDaoAgregado->FDAOProduto ? FDaoAgregado->FDAOProduto->GetDao0205() : nullptr;
  const std::string wChave = Trim(prCodigo);
  if (!h || !h->Active() || wChave.empty()) return;
  bool wAchou = h->SearchKey("BDCODEMP;BDCODSAIDA", {Variant(prCodEmp), Variant(wChave)});
  if (!wAchou && wChave.size() <= 7)
    wAchou = h->SearchKey("BDCODEMP;BDCODPROD", {Variant(prCodEmp), Variant(SoNumeros(wChave))});
  if (!wAchou && SCPSelecionada())
    wAchou = h->SearchKey("BDCODEMP;BDCODPROD",
                          {Variant(FDaoAgregado->FCodEmp->FN("BDCODEMPSCP").AsInteger()), Variant(SoNumeros(wChave))});
  // Only the row the search stopped at is compared: when it already has the current description,
  // no 0205 is written for the product.
  if (!wAchou || Trim(n::Texto(h, "BDDESCPROD")) == Trim(prDescricao)) return;
  // Stops at the first row of another company or code, so it depends on the history keeping the
  // rows of one product together.
  for (; !h->Eof() && n::Inteiro(h, "BDCODEMP") == prCodEmp && GetCodProdSaida(*h) == wChave; h->Next()) {
    const int wRef = n::Inteiro(h, "BDREFPROD");
    // The reference is split into year and month: 202304 gives 2023 and 4, hence 01/04/2023.
    const TDateTime wMes = EncodeDate(wRef / 100, wRef % 100, 1);
    const TDateTime wIni = IncMonth(wMes, -1);
    const TDateTime wFim = EndOfTheMonth(wMes) - 1.0;
    AddLinha(registros::c0205, {GetASCIIChars(SetTiraPaip(n::Texto(h, "BDDESCPROD"))), wIni, DateOf(wFim),
                   GetCodProdSaida(*h)});
  }
}

}  // namespace escrita::contribuicoes
