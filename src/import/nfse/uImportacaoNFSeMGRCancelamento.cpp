// The NFS-e import manager base: natures and cities of the staged entries, cancellation by access
// key and by the parser's cancellation events, the small readers of the layouts, and the other
// party of each note as a participant. File values reach SQL only as bound values.
#include <algorithm>
#include <cctype>
#include <set>
#include <utility>
#include <vector>

#include "core/uDigitoVerificador.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/nfse/uImportacaoNFSeMGR.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoNFSeMGRCancelamento_ {

// Does the shared work of the import manager on entries that are still staged and on the stored
// ones they touch. SetParticipante and SetParticipanteCompartilhado leave the other party in
// member fields such as wCodTer and wUFTerceiro, and GetCFOP reads the state from there, so the
// party has to be set before the nature is asked for. AtualizaCidadeLancamento runs over the
// staged entries once they have participants, filling in cities and bringing the natures into line
// with them. Cancellations take two routes: staged entries are changed in place, while stored ones
// are listed in a separate dataset for the confirmation to update. Both routes walk shared
// datasets by cursor, so a method that searches or loops usually leaves the cursor somewhere else.
std::string MaiusculasNFSe(const std::string& s) { return UpperCase(Trim(s)); }

// A column of the participant in the note's dataset: the provider's (suffix P, read for a note the
// company took) and the taker's (suffix T).
struct TColunaParte {
  // Both members are references, so the columns a TColunaParte is built from must live at least as
  // long as it does.
  const TColunaCDS& P;
  const TColunaCDS& T;
};

// The CPF/CNPJ check digits of a text of digits.
bool CNPJValido(const std::string& d) { return d.size() == 14 && TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d); }
bool CPFValido(const std::string& d) { return d.size() == 11 && TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(d); }

// Fills with zeros on the left up to n characters and returns a longer text as it is, without
// cutting it. With n = 11, a text of nine digits gets two zeros in front.
std::string Esquerda(const std::string& s, size_t n) {
  return s.size() >= n ? s : std::string(n - s.size(), '0') + s;
}

// Characters that pad a document written in a wider field.
bool Enchimento(char c) { return c == '0' || c == ' ' || c == '.' || c == '-' || c == '/'; }

// Upper-case letters without the accents of Portuguese (UTF-8 text).
std::string SemAcentosMaiusculas(const std::string& prTexto) {
  // The keys are compared byte by byte with the text, so this source has to stay in UTF-8 like the
  // texts it reads. Each accented letter takes two bytes and is replaced by one.
  static const std::pair<const char*, char> cTroca[] = {
      {"á", 'A'}, {"à", 'A'}, {"â", 'A'}, {"ã", 'A'}, {"é", 'E'}, {"ê", 'E'}, {"í", 'I'}, {"ó", 'O'},
      {"ô", 'O'}, {"õ", 'O'}, {"ú", 'U'}, {"ü", 'U'}, {"ç", 'C'}, {"Á", 'A'}, {"À", 'A'}, {"Â", 'A'},
      {"Ã", 'A'}, {"É", 'E'}, {"Ê", 'E'}, {"Í", 'I'}, {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ú", 'U'},
      {"Ü", 'U'}, {"Ç", 'C'}};
  std::string w;
  for (size_t i = 0; i < prTexto.size();) {
    bool wTrocou = false;
    for (const auto& [a, b] : cTroca) {
      // The length in bytes of the accented letter is both what is compared and what is skipped.
      // Advancing by one byte would leave the second half of the letter in the result.
      const size_t n = std::char_traits<char>::length(a);
      if (prTexto.compare(i, n, a) == 0) {
        w += b;
        i += n;
        wTrocou = true;
        break;
      }
    }
    // A byte that starts none of the listed letters is copied, with only a to z raised to upper
    // case. Other UTF-8 characters therefore pass through byte by byte, unchanged.
    if (!wTrocou) {
      const char c = prTexto[i++];
      w += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  }
  return w;
}

// A LIKE pattern that matches the text itself: "!" escapes the wildcards and itself.
std::string PadraoLikeLiteral(const std::string& prTexto) {
  // The escape character itself is doubled, so "50%!" becomes "50%!" with a "!" before each of its
  // last two characters. The statement that uses the pattern must declare escape '!' for this to
  // work.
  std::string w;
  for (char c : prTexto) {
    if (c == '%' || c == '_' || c == '!') w += '!';
    w += c;
  }
  return w;
}

std::vector<std::vector<Variant>> Consulta(TConexaoBanco& prConexao, const std::string& prSQL,
                                           const std::vector<Variant>& prValores) {
  // The values follow the order of the question marks in the statement. A query that fails gives
  // the same empty result as one that finds nothing, so callers have a single "not found" case to
  // handle.
  TConsultaPreparada q(prConexao, prSQL);
  std::vector<std::vector<Variant>> r;
  // A text longer than its column matches no row.
  if (!q.Consulta(prValores, r)) r.clear();
  return r;
}

void Poe(TDAOFactory* prDAO, const char* prCampo, const Variant& prValor) {
  // A dataset without the column is left alone, which lets the same code serve datasets with
  // different columns. The caller must already have put the row in edit or insert mode.
  if (TField* f = prDAO->FindField(prCampo)) f->SetAsVariant(prValor);
}

}  // namespace uImportacaoNFSeMGRCancelamento_

using namespace uImportacaoNFSeMGRCancelamento_;

// ---- natures

int TImportacaoNFSeMGR::RegraCFOP(int prNatAtual, int prTipoLan, const std::string& prUFEmp, const std::string& prUFTer) {
  // Chooses the nature from the direction of the entry (1 issued, 2 received) and from where the
  // other party is. With no current nature it takes a default from the tables; with one, it
  // replaces only the first digit and keeps the rest. For example, 5933000 issued to another state
  // becomes 6933000, and 1933000 received from "EX" becomes 3933000, not the 3126000 of the table.
  const std::string wEmp = MaiusculasNFSe(prUFEmp), wTer = MaiusculasNFSe(prUFTer);
  // 0 is the same state, 1 another state and 2 abroad. An empty state of the other party counts as
  // 1, even when the company's state is empty too, because of the test on wTer.
  const int wSituacao = wTer == "EX" ? 2 : (wTer == wEmp && !wTer.empty() ? 0 : 1);
  // Indexed by wSituacao, so the order same state, other state, abroad must be kept in both
  // tables.
  static constexpr int cEmitidos[] = {5933000, 6933000, 7949000};
  static constexpr int cRecebidos[] = {1933000, 2933000, 3126000};
  if (prTipoLan != 1 && prTipoLan != 2) return 0;
  if (prNatAtual <= 0) return prTipoLan == 1 ? cEmitidos[wSituacao] : cRecebidos[wSituacao];
  // Issued natures start with 5, 6 or 7 and received ones with 1, 2 or 3, so wSituacao is added to
  // the first digit of its group. An issued entry going abroad gives 5 + 2 = 7.
  const char wDigito = static_cast<char>('0' + (prTipoLan == 1 ? 5 + wSituacao : 1 + wSituacao));
  std::string w = std::to_string(prNatAtual);
  w[0] = wDigito;
  return StrToIntDef(w, 0);
}

namespace uImportacaoNFSeMGRCancelamento_ {
bool NaturezaExiste(TLancamentoItemServicoMGR* prItens, int prCodNat) {
  // A code of zero or less counts as not existing without a search. The search moves the cursor of
  // the natures' dataset, not that of the items.
  if (prCodNat <= 0 || !prItens) return false;
  TNaturezaOperacaoMGR* n = prItens->GetDAONaturezaOperacao();
  return n && n->SearchKey("BDCODNAT", {Variant(prCodNat)});
}
}  // namespace uImportacaoNFSeMGRCancelamento_

int TImportacaoNFSeMGR::GetCFOP() {
  // The state where the service was rendered goes before the participant's, so wUFTerceiro must be
  // filled by then for a note that doesn't name the place.
  std::string wUF = !Trim(FUFLocPrest).empty() ? FUFLocPrest : wUFTerceiro;
  // Neither the note nor its participant names a state: the state of the city the entry was given
  // (counted as another state, the nature contradicted an entry of the company's own state, and
  // the review told it invalid). Without any city, another state as before.
  if (Trim(wUF).empty()) wUF = UFCidadeLancamento();
  // Passing 0 as the current nature asks for the default of the table. If that nature is not
  // registered the result is 0, so the entry gets no nature instead of a code that has no row.
  const int w = RegraCFOP(0, wTipoLanReg, wUFEmp, wUF);
  return NaturezaExiste(FDAOLancServItens, w) ? w : 0;
}

std::string TImportacaoNFSeMGR::UFCidadeLancamento() {
  // Without a layout object the city is -1, which the next test treats like an entry that has no
  // city.
  const int wCidade = FImportacaoLancSer ? FImportacaoLancSer->GetCODCIDLay() : -1;
  if (wCidade <= 0) return {};
  if (FCidadeSql && FCidadeSql->SearchKey("BDCODCID", {Variant(wCidade)})) return Trim(FCidadeSql->CampoTexto("BDSIGLAUF"));
  // A city registered after the run's list was read (by a participant of this run).
  TCidadeRegistro c;
  return FDAOLancServ && CidadeDoRegistro(FDAOLancServ->Conexao(), wCidade, c) ? c.SiglaUF : std::string();
}

bool TImportacaoNFSeMGR::ServicoEmOutroEstado() const {
  // Uses the same precedence as GetCFOP but without falling back to the entry's city. An unknown
  // state answers false here, while RegraCFOP counts it as another state. Abroad is false as well.
  const std::string wUF = MaiusculasNFSe(!Trim(FUFLocPrest).empty() ? FUFLocPrest : wUFTerceiro);
  return !wUF.empty() && wUF != "EX" && wUF != MaiusculasNFSe(wUFEmp);
}

void TImportacaoNFSeMGR::AtualizaCidadeLancamento() {
  if (!FDAOLancServ || !FDAOLancServItens) return;
  // The company's own row has precedence and wUFEmp stands in when that dataset is missing or
  // empty. The state is normalised once here, because the comparisons further on expect trimmed
  // upper case.
  const std::string wUFEmpresa = MaiusculasNFSe(FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()
                                                ? FDAOEmpresaSQL->CampoTexto("BDSIGLAUF")
                                                : wUFEmp);
  // The entries held in memory, then those flushed before that the completion may change, a packet
  // at a time: back in memory, completed as the ones held are, the packet held flushed first (the
  // last stays in memory, as a run of one packet keeps all its entries there). An entry with a
  // participant whose city is of the company's state and whose first item has a nature keeps them
  // (nothing to bring back).
  std::vector<std::pair<int, int>> wDescarregadas;
  // The keys are collected before the first pass and before any packet is flushed. Collected
  // later, the list would also take in entries that the passes below had just completed and sent
  // to the session.
  if (ServicosNaSessao()) wDescarregadas = FDAOLancServ->ChavesACompletarNaSessao(FCodEmp, wUFEmpresa);
  AtualizaCidadeLancamentoMemoria(wUFEmpresa);
  // At least one, since a packet size of zero would keep the loop below from advancing. With 1200
  // keys and packets of 500, the passes take keys 0 to 499, 500 to 999 and 1000 to 1199.
  const size_t wTamanho = static_cast<size_t>(std::max(1, FPacoteServicosNaSessao));
  for (size_t i = 0; i < wDescarregadas.size(); i += wTamanho) {
    // The packet in memory goes back to the session before the next one is fetched, which keeps
    // memory at one packet and saves the changes of the previous pass.
    FDAOLancServ->DescarregaSessao();
    FDAOLancServ->RecuperaDaSessao(std::vector<std::pair<int, int>>(
        wDescarregadas.begin() + static_cast<long>(i),
        wDescarregadas.begin() + static_cast<long>(std::min(wDescarregadas.size(), i + wTamanho))));
    AtualizaCidadeLancamentoMemoria(wUFEmpresa);
  }
}

void TImportacaoNFSeMGR::AtualizaCidadeLancamentoMemoria(const std::string& prUFEmpresa) {
  TConexaoBanco& c = FDAOLancServ->Conexao();
  // The cities of the entries' participants, by code.
  auto wCidade = [this, &c](int prCodCid, std::string& prNome, std::string& prUF) {
    // The state is joined with a left join, so a city without one is still found, with an empty
    // state.
    const auto r = ConsultaFixaDaCorrida(
        c, "select c.BDNOMCID, u.BDSIGLAUF from TCIDADE c left join TUF u on u.BDCODUF = c.BDCODUF where c.BDCODCID = ?",
        {Variant(prCodCid)});
    if (r.empty()) {
      // A city this run registered: a command's run keeps it for its commit.
      TCidadeRegistro x;
      if (!CidadeDoRegistro(c, prCodCid, x)) return false;
      prNome = x.Nome;
      prUF = x.SiglaUF;
      return true;
    }
    prNome = r[0][0].AsString();
    prUF = r[0][1].AsString();
    return true;
  };
  for (FDAOLancServ->First(); !FDAOLancServ->Eof(); FDAOLancServ->Next()) {
    // The dataset may hold entries of other companies, which must not be changed with this
    // company's state.
    if (FDAOLancServ->CampoInteiro("BDCODEMP") != FCodEmp) continue;
    const int wCodTerLanc = FDAOLancServ->CampoInteiro("BDCODTER");
    int wCidTer = 0;
    if (wCodTerLanc > 0) {
      // The run's own registry is asked first, because a participant registered in this run may
      // not have a row in the table yet. The table answers for the others.
      if (FDAOTerceiro && FDAOTerceiro->SearchKey("BDCODTER", {Variant(wCodTerLanc)}))
        wCidTer = FDAOTerceiro->CampoInteiro("BDCODCID");
      else {
        const auto r = ConsultaFixaDaCorrida(c, "select BDCODCID from TTERCEIRO where BDCODTER = ?", {Variant(wCodTerLanc)});
        if (!r.empty()) wCidTer = static_cast<int>(r[0][0].AsInt64Def());
      }
    }
    // Without a city for the participant there is nothing to derive, so the entry keeps its city
    // and its natures as they are.
    if (wCidTer <= 0) continue;
    std::string wUF;
    const int wCidLanc = FDAOLancServ->CampoInteiro("BDCODCID");
    // A city already on the entry decides the state, even if the participant lives elsewhere. Only
    // an entry without a city takes the participant's.
    if (wCidLanc > 0) {
      std::string n;
      wCidade(wCidLanc, n, wUF);
    } else {
      FDAOLancServ->Edit();
      FDAOLancServ->FieldByName("BDCODCID").SetAsInteger(wCidTer);
      std::string n, u;
      if (wCidade(wCidTer, n, u)) {
        Poe(FDAOLancServ, "BDNOMECID", Variant(n));
        Poe(FDAOLancServ, "BDSIGLAUFTER", Variant(u));
      }
      // Read back from the entry and not from the lookup, so when the city isn't found the state
      // the entry already carried is the one used for the nature.
      wUF = FDAOLancServ->CampoTexto("BDSIGLAUFTER");
      FDAOLancServ->Post();
    }
    const int wChave = FDAOLancServ->CampoInteiro("BDCHAVE");
    // BDTIPLAN holds 0 for issued entries and another value for received ones, while RegraCFOP
    // expects 1 and 2.
    const int wTipo = FDAOLancServ->CampoInteiro("BDTIPLAN") == 0 ? 1 : 2;
    bool wPrimeiro = true, wMantem = false;
    for (FDAOLancServItens->First(); !FDAOLancServItens->Eof(); FDAOLancServItens->Next()) {
      // The items of every entry share one dataset, so the company and the key together pick out
      // those of the current entry. wPrimeiro therefore refers to the first matching item, not the
      // first row.
      if (FDAOLancServItens->CampoInteiro("BDCODEMP") != FCodEmp || FDAOLancServItens->CampoInteiro("BDCHAVE") != wChave)
        continue;
      const int wNat = FDAOLancServItens->CampoInteiro("BDCODNAT");
      if (wPrimeiro) {
        wPrimeiro = false;
        // The first item decides for the whole entry: in the company's own state and with a
        // nature, nothing is changed and the loop ends. Otherwise each item is recalculated,
        // including those that already have a nature.
        wMantem = MaiusculasNFSe(wUF) == prUFEmpresa && wNat > 0;
      }
      if (wMantem) break;
      int wNova = RegraCFOP(wNat, wTipo, prUFEmpresa, wUF);
      // A derived code that isn't registered is written as 0, which replaces the previous nature.
      // Changing 5 to 6 in front of an unusual nature can lead here.
      if (!NaturezaExiste(FDAOLancServItens, wNova)) wNova = 0;
      FDAOLancServItens->Edit();
      FDAOLancServItens->FieldByName("BDCODNAT").SetAsInteger(wNova);
      FDAOLancServItens->Post();
    }
  }
}

// ---- cancellations

std::string TImportacaoNFSeMGR::ChaveNFSeGravada(const std::string& prChave) {
  const std::string wChave = Trim(prChave);
  // For instance, "12.345-6" gives "123456", while "AB-12" stays "AB-12". Every lookup by key must
  // go through this method, since the stored key has the same form.
  std::string wDigitos = SoNumeros(wChave);
  // A key of digits (punctuated or not) and an access key of 44 or 50 digits behind its letters keep
  // their digits; a verification code of letters and digits is kept as the file spells it, so that
  // two notes whose codes differ in their letters only are never taken one for the other. (A code
  // longer than the column keeps its digits.)
  const bool wLetras =
      std::any_of(wChave.begin(), wChave.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
  if (!wLetras || wDigitos.size() == 44 || wDigitos.size() == 50 || wChave.size() > cTamanhoChaveNFSe) return wDigitos;
  return wChave;
}

int TImportacaoNFSeMGR::LancamentoChaveSoDigitos(const TNF_SERV& prNota, const std::string& prNumero,
                                                 const std::string& prFim, const std::vector<std::string>& prChaves) {
  if (!FDAOLancServ) return 0;
  // Looks for a stored entry whose key was reduced to digits although the file's key has other
  // characters, and returns its BDCHAVE or 0. Digits alone can be shared by different codes, "A12"
  // and "B12" for example, so the number range, the kind and the other party must match too.
  const std::string wEmp = SoNumeros(FCNPJEmp.empty() ? CNPJEmpresa(false) : FCNPJEmp);
  const std::string wTomador = SoNumeros(prNota.wIdCliente), wPrestador = SoNumeros(prNota.wFornecedor);
  // The kind and the other party as the header writer gives them.
  int wTipLan = -1;
  std::string wParte;
  const bool wPrestadora = PrestadorEhEmpresaNFSe(wEmp, "", wPrestador), wTomadora = TomadorEhEmpresaNFSe(wEmp, wTomador);
  if (wPrestadora && !wTomadora) {
    wTipLan = 0;
    wParte = wTomador;
  } else if (wTomadora && !wPrestadora) {
    wTipLan = 1;
    wParte = wPrestador;
  }
  if (wTipLan < 0 || !fCNPJ_CPF_Correto(wParte)) return 0;
  for (const std::string& k : prChaves) {
    const std::string wDigitos = SoNumeros(k);
    // A key that is already only digits is what the ordinary lookup searches for, and one without
    // digits leaves nothing to compare. Both are skipped.
    if (wDigitos.empty() || wDigitos == k) continue;
    const auto r = ConsultaDaCorrida(
        FDAOLancServ->Conexao(),
        "select first 1 S.BDCHAVE from OKA_EMP_TMOVSER S join TTERCEIRO T on T.BDCODTER = S.BDCODTER where "
        "S.BDCODEMP = ? and S.BDNUMDOCINI = ? and S.BDNUMDOCFIM = ? and S.BDCHAVENFE = ? and S.BDTIPLAN = ? and "
        "T.BDCGCTER = ?",
        {Variant(FCodEmp), Variant(prNumero), Variant(prFim), Variant(wDigitos), Variant(wTipLan),
         Variant(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wParte))});
    if (!r.empty()) return static_cast<int>(r[0][0].AsInt64Def());
  }
  return 0;
}

bool TImportacaoNFSeMGR::CancelaChaveNFSe(const std::string& prChaveNFSe, TDateTime prDataCanc, bool prZerarValores) {
  // Cancels an entry of this run found by its key and returns false when there is none. The key is
  // first put in its stored form, otherwise a punctuated key in the event would miss its own note.
  const std::string wChave = ChaveNFSeGravada(prChaveNFSe);
  if (!FDAOLancServ || wChave.empty()) return false;
  {
    TTextoSQL c("BDCHAVENFE = ");
    c.Literal(wChave);
    // The entry may have been flushed to the session, so it is brought back before the search,
    // which only sees what is in memory.
    RecuperaServicos(c);
  }
  if (!FDAOLancServ->SearchKey("BDCHAVENFE", {Variant(wChave)})) return false;
  CancelaLancamentoPosicionado(prDataCanc, prZerarValores);
  return true;
}

bool TImportacaoNFSeMGR::CancelaLancamentoDaCorrida(int prChave, TDateTime prDataCanc) {
  // The key is unique within a company only as far as the search goes: company and key are used
  // together, both in the condition and in the search that follows.
  if (!FDAOLancServ || prChave <= 0) return false;
  TTextoSQL c("BDCODEMP = ");
  c << FCodEmp << " AND BDCHAVE = " << prChave;
  return CancelaLancamentoDaSessao(c, "BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prChave)}, prDataCanc);
}

bool TImportacaoNFSeMGR::CancelaLancamentoDaSessao(const TTextoSQL& prCondicao, const std::string& prCampos,
                                                   const std::vector<Variant>& prValores, TDateTime prDataCanc) {
  // Counted before the recovery, so that the comparison at the end can tell whether an entry came
  // back from the session. The caller must have checked FDAOLancServ, which is used here without a
  // test.
  const int wEmMemoria = FDAOLancServ->RecordCount();
  RecuperaServicos(prCondicao);
  // prCampos and prValores must describe the same entry as prCondicao: the condition brings it
  // into memory and this search puts the cursor on it.
  if (!FDAOLancServ->SearchKey(prCampos, prValores)) return false;
  CancelaLancamentoPosicionado(prDataCanc, FImportacaoLancSer && FImportacaoLancSer->GetZeraNota());
  // An entry brought back from the session goes back to it cancelled: the run holds no more than a
  // packet of entries in memory.
  if (FDAOLancServ->RecordCount() > wEmMemoria) FDAOLancServ->DescarregaSessao();
  return true;
}

void TImportacaoNFSeMGR::CancelaLancamentoPosicionado(TDateTime prDataCanc, bool prZerarValores) {
  // Works on the entry under the cursor, so the caller must have found it first. The company and
  // key are copied before the edit because they select the items and installments further down.
  const int wEmp = FDAOLancServ->CampoInteiro("BDCODEMP"), wChave = FDAOLancServ->CampoInteiro("BDCHAVE");
  FDAOLancServ->Edit();
  FDAOLancServ->FieldByName("BDCODSITNF").SetAsInteger(2);
  if (prZerarValores) {
    Poe(FDAOLancServ, "BDVALORNOTA", Variant(Currency()));
    Poe(FDAOLancServ, "BDDESCONTONOTA", Variant(Currency()));
  }
  // A date of zero means the event gave none that could be read, and the issue date takes its
  // place.
  Poe(FDAOLancServ, "BDDATACANC",
      Variant(prDataCanc.Value > 0 ? prDataCanc : FDAOLancServ->FieldByName("BDDATAEMISSAO").AsDateTime()));
  FDAOLancServ->Post();
  if (prZerarValores && FDAOLancServItens) {
    static constexpr const char* cValores[] = {"BDVLRCONTAB",    "BDDESCONTO",    "BDALIQREDBCISSSER", "BDBCISSSER",
                                               "BDALIQREDISSSER", "BDVLRISSSER",   "BDISENTASISSSER",   "BDOUTRASISSSER",
                                               "BDBCIRSER",      "BDALIQIRSER",   "BDVLRIRSER",        "BDACREDEDUIRSER",
                                               "BDACRECFINSER",  "BDVLRPIS",      "BDVLRCOFINS"};
    // Zeroes the listed values on each item of the entry but keeps the items themselves. This runs
    // only when the caller asked for zeroed values; the situation and the date above change in
    // either case.
    for (FDAOLancServItens->First(); !FDAOLancServItens->Eof(); FDAOLancServItens->Next()) {
      if (FDAOLancServItens->CampoInteiro("BDCODEMP") != wEmp || FDAOLancServItens->CampoInteiro("BDCHAVE") != wChave)
        continue;
      FDAOLancServItens->Edit();
      for (const char* v : cValores) Poe(FDAOLancServItens, v, Variant(Currency()));
      FDAOLancServItens->Post();
    }
  }
  // The installments of a cancelled entry are removed whether or not its values are zeroed.
  if (FMovParSer) {
    FMovParSer->First();
    while (!FMovParSer->Eof()) {
      if (FMovParSer->CampoInteiro("BDCODEMP") == wEmp && FMovParSer->CampoInteiro("BDCHAVE") == wChave)
        FMovParSer->Delete();
      else
        FMovParSer->Next();
    }
  }
}

bool TImportacaoNFSeMGR::GravaEventosCancelamento() {
  // Returns true only when at least one stored entry was added to the list of cancelled ones.
  // Cancelling entries of this run, or only raising warnings, leaves the result false.
  if (!FObjNFSeImport || FObjNFSeImport->FListaChavesCanc.IsEmpty() || !FDAOLancServ) return false;
  bool wResultado = false;
  TConexaoBanco& c = FDAOLancServ->Conexao();
  // Prepared once and run for each event with another key.
  TConsultaPreparada q(c,
                       "SELECT first 1 SER.BDCODEMP, SER.BDCHAVE FROM OKA_EMP_TMOVSER SER "
                       "WHERE SER.BDCODEMP = ? AND SER.BDCHAVENFE = ?");
  const bool wZerar = FImportacaoLancSer && FImportacaoLancSer->GetZeraNota();
  TListaCancelamentosNFSe& wLista = FObjNFSeImport->FListaChavesCanc;
  for (int i = 0; i < wLista.Count(); ++i) {
    const std::string wChave = wLista.Chave(i);
    TDADOS_CANCELAMENTO& d = wLista.Item(i);
    std::vector<std::vector<Variant>> r;
    if (!q.Consulta({Variant(FCodEmp), Variant(ChaveNFSeGravada(wChave))}, r)) r.clear();
    bool wCancelouNaImportacao = false;
    if (FArquivoIndividual) {
      // With individual files the note may be among the entries of this run, so it is cancelled
      // there as well. The search for a stored entry has already been made and goes on
      // independently of this result.
      wCancelouNaImportacao = CancelaChaveNFSe(wChave, DataCancelamentoNFSe(d.FDataCanc), wZerar);
    }
    if (r.empty()) {
      // The warning is left for a key found nowhere: not stored, not marked as being in the import
      // and not cancelled just above.
      if (!d.FNotaNaImportacao && !wCancelouNaImportacao)
        AddAtencao(!d.FArquivo.empty() ? "Arquivo '" + d.FArquivo + "', evento de cancelamento chave '" + wChave +
                                             "': Nota com chave NFS-e não localizada."
                                       : "Evento de cancelamento chave '" + wChave + "': Nota com chave NFS-e não localizada.");
      continue;
    }
    // False here also covers an entry that is already listed, so a repeated event does not change
    // the result.
    if (ListaLancamentoGravadoCancelado(static_cast<int>(r[0][0].AsInt64Def()), static_cast<int>(r[0][1].AsInt64Def()),
                                        DataCancelamentoNFSe(d.FDataCanc)))
      wResultado = true;
  }
  return wResultado;
}

TDateTime TImportacaoNFSeMGR::DataCancelamentoNFSe(const std::string& prTexto) {
  // Tries the ordinary date format first and then eight digits as year, month and day, so
  // "20240131" is 31 January 2024. Anything else gives zero, which the cancelling methods replace
  // with the issue date.
  TDateTime w;
  if (TryStrToDate(prTexto, w)) return w;
  const std::string t = Trim(prTexto);
  // The length and the digits are checked beforehand, and an exception raised for an impossible
  // date ends in the same zero, so one bad date does not stop the remaining events.
  if (t.size() == 8 && t.find_first_not_of("0123456789") == std::string::npos) try {
      return leiaute_texto::DataAAAAMMDD("data de cancelamento", t);
    } catch (const std::exception&) {
    }
  return TDateTime(0.0);
}

TLancamentoServicoMGR* TImportacaoNFSeMGR::GetDAOLancServCanc() const {
  // Only looks the list up and does not create it, so the result can be null when nothing has been
  // cancelled yet. A manager working with borrowed objects asks its lender. LancServCancelados is
  // the method that creates the list.
  if (FDAOLancServCancDAO || !FObjetosEmprestados || !FEmprestador) return FDAOLancServCancDAO;
  return FEmprestador->GetDAOLancServCanc();
}

TLancamentoServicoMGR* TImportacaoNFSeMGR::LancServCancelados() {
  if (FDAOLancServCancDAO) return FDAOLancServCancDAO;
  if (FObjetosEmprestados) {
    if (!FEmprestador) return nullptr;
    // A borrowing manager shares the lender's list instead of creating its own, so the
    // cancellations of both end up in one place.
    FDAOLancServCancDAO = FEmprestador->LancServCancelados();
    // The list belongs to the lender and may be destroyed first, so this manager asks to be told
    // when that happens.
    if (FDAOLancServCancDAO) FDAOLancServCancDAO->FreeNotification(this);
    return FDAOLancServCancDAO;
  }
  if (!FDAOLancServ) return nullptr;
  // Created on first use and owned by this manager. Later calls return the same object through the
  // test at the top.
  FDAOLancServCancDAO = TLancamentoServicoMGR::CreateMgr(this, false, true);
  FDAOLancServCancDAO->SetDescricaoTreeViewImportacao("Lançamentos de serviço cancelados");
  FDAOLancServCancDAO->SetFieldsContainerName("fcLancServCanc");
  // Its rows stand for stored entries (BDEDITCHAVE): confirmed as updates of those entries.
  FDAOLancServCancDAO->SetAtualizaPorEditChave(true);
  return FDAOLancServCancDAO;
}

bool TImportacaoNFSeMGR::ListaLancamentoGravadoCancelado(int prCodEmp, int prChave, TDateTime prDataCanc) {
  if (!FDAOLancServ) return false;
  // An entry listed before is not added again. The search uses BDEDITCHAVE, the column that holds
  // the key of the stored entry, and an absent list simply means that nothing is there yet.
  if (TLancamentoServicoMGR* wListados = GetDAOLancServCanc();
      wListados && wListados->SearchKey("BDCODEMP;BDEDITCHAVE", {Variant(prCodEmp), Variant(prChave)}))
    return false;
  TConexaoBanco& c = FDAOLancServ->Conexao();
  // The month as a number, so a start date in March 2024 gives 202403. Without a start date the
  // current reference of the environment is used. It is the month for which the participant's name
  // and state are looked up.
  const int wRef = FDataIni.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0) : TAmbiente::GetReferenciaAtual();
  const auto r = ConsultaDaCorrida(
      c,
      "SELECT first 1 SER.BDCODEMP, SER.BDCHAVE, SER.BDCODTER, TER.bdNOMETER, TER.bdSIGLAUF, SER.BDCODCID, "
      "SER.BDNUMDOCINI, SER.BDNUMDOCFIM, SER.BDMODELO, SER.BDESPECIE, SER.BDSERIE, SER.BDDATAEMISSAO, "
      "SER.BDCHAVENFE, SER.BDVALORNOTA FROM OKA_EMP_TMOVSER SER "
      "LEFT OUTER JOIN SP_CONSULTA_TERCEIROREF(?, SER.BDCODTER) TER on (TER.BDCODTER = SER.BDCODTER) "
      "WHERE SER.BDCODEMP = ? AND SER.BDCHAVE = ?",
      {Variant(wRef), Variant(prCodEmp), Variant(prChave)});
  if (r.empty()) return false;
  const auto& l = r[0];
  TDAOFactory* x = LancServCancelados();
  if (!x) return false;
  x->Append();
  // These names pair by position with the columns of the query above, though some differ in name:
  // bdSIGLAUF goes to BDSIGLAUFTER. A column added to one list must be added at the same place in
  // the other.
  const char* cCampos[] = {"BDCODEMP", "BDCHAVE", "BDCODTER", "BDNOMETER", "BDSIGLAUFTER", "BDCODCID", "BDNUMDOCINI",
                           "BDNUMDOCFIM", "BDMODELO", "BDESPECIE", "BDSERIE", "BDDATAEMISSAO", "BDCHAVENFE", "BDVALORNOTA"};
  for (size_t k = 0; k < std::size(cCampos); ++k)
    if (!l[k].IsNull()) Poe(x, cCampos[k], l[k]);
  // The row stands for the stored entry: the confirmation writes it as an update of that entry.
  Poe(x, "BDEDITCHAVE", Variant(prChave));
  Poe(x, "BDCODSITNF", Variant(2));
  // Position 11 is the issue date, used when the event has no readable date. With neither, the
  // date is zero.
  Poe(x, "BDDATACANC", Variant(prDataCanc.Value > 0 ? prDataCanc : (l[11].IsNull() ? TDateTime(0.0) : l[11].AsDateTime())));
  x->Post();
  return true;
}

// ---- small readers

int TImportacaoNFSeMGR::GetIssEmpresa(TComponent* prOwner, int prCodCid) {
  // An owner that is itself a dataset lends its connection. For any other owner a temporary
  // manager is created just to obtain one; it belongs to wDono and goes away with it when the
  // method returns.
  auto* d = dynamic_cast<TDAOFactory*>(prOwner);
  TComponent wDono(nullptr);
  TEmpresasMGR* e = d ? nullptr : TEmpresasMGR::CreateMgr(&wDono);
  TConexaoBanco& c = d ? d->Conexao() : e->Conexao();
  const auto r = Consulta(c, "select first 1 BDCODTIPOISS from OKA_BASE_TVINCULOISS where BDCODCID = ?", {Variant(prCodCid)});
  // A city without a row gives 0.
  return r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
}

int TImportacaoNFSeMGR::ContaEmpresaTransferencia(const std::string& prCNPJ) {
  TComponent wDono(nullptr);
  TEmpresasMGR* e = TEmpresasMGR::CreateMgr(&wDono);
  // Counts the companies whose stored document equals the text exactly, so the caller must pass it
  // written as the table writes it.
  return static_cast<int>(Consulta(e->Conexao(), "SELECT BDCODEMP FROM TEMPRESAS WHERE BDCNPJEMP = ?", {Variant(prCNPJ)}).size());
}

Currency TImportacaoNFSeMGR::GetCalculaBaseCalculo(Currency prValor, Currency prAliquota) {
  // Without a positive value and rate there is no base to derive, and this test also keeps the
  // division below away from zero.
  if (prValor.Raw() <= 0 || prAliquota.Raw() <= 0) return Currency();
  // value × 100 / rate at four places (the fixed point keeps them exact).
  const __int128 w = static_cast<__int128>(prValor.Raw()) * 100 * Currency::cScale;
  const __int128 q = w / prAliquota.Raw(), resto = w % prAliquota.Raw();
  // The remainder rounds the fourth decimal place, with half going up: 10.00 at 3.00 gives
  // 333.3333.
  return Currency::FromRaw(static_cast<int64_t>(q + (resto * 2 >= prAliquota.Raw() ? 1 : 0)));
}

std::string TImportacaoNFSeMGR::GetCampoTXT(const std::string& prTexto, int prPosicao) const {
  // Positions count from 1. Without a separator, or with a lower position, the whole line is the
  // field.
  if (FSeparador.empty() || prPosicao < 1) return Trim(prTexto);
  size_t wIni = 0;
  for (int i = 1; i < prPosicao; ++i) {
    const size_t p = prTexto.find(FSeparador, wIni);
    // A line with fewer fields than asked for answers with its last one: "A;B;C" at position 5
    // gives "C".
    if (p == std::string::npos) return Trim(prTexto.substr(wIni));
    wIni = p + FSeparador.size();
  }
  const size_t p = prTexto.find(FSeparador, wIni);
  return Trim(prTexto.substr(wIni, p == std::string::npos ? std::string::npos : p - wIni));
}

std::string TImportacaoNFSeMGR::GetCampoTXT(const std::string& prTexto, int prIni, int prFim) {
  return leiaute_texto::CampoPosicional(prTexto, prIni, prFim);
}

Currency TImportacaoNFSeMGR::Arredonda2(Currency prValor) { return TNumeric_KVT::GetArredonda(prValor, 2); }

// ---- participants

bool TImportacaoNFSeMGR::ValidaDocumentoNFSe(std::string& prDoc) {
  // Tries the readings from the strictest to the loosest: the digits as they are, a CPF inside a
  // wider field, then digits that lost their leading zeros. Each must pass its check digits. prDoc
  // is replaced by bare digits only on success, so on failure the caller still has the file's
  // text.
  const std::string d = Trim(prDoc);
  const std::string n = SoNumeros(d);
  if (d.size() >= 12 && CNPJValido(n)) {
    prDoc = n;
    return true;
  }
  if (CPFValido(n)) {
    prDoc = n;
    return true;
  }
  // A CPF written in a CNPJ's field: three filler characters, then the eleven of the CPF. A CNPJ
  // with a wrong check digit is not read as the CPF of its last eleven digits.
  if (d.size() == 14 && std::all_of(d.begin(), d.begin() + 3, Enchimento)) {
    const std::string c = SoNumeros(d.substr(3));
    if (CPFValido(c)) {
      prDoc = c;
      return true;
    }
  }
  // A number that lost its leading zeros is tried as a CPF before a CNPJ, so a short text valid in
  // both forms is taken as a CPF. From 11 digits up only the CNPJ is tried.
  if (!n.empty() && n.size() < 11 && CPFValido(Esquerda(n, 11))) {
    prDoc = Esquerda(n, 11);
    return true;
  }
  if (!n.empty() && n.size() < 14 && CNPJValido(Esquerda(n, 14))) {
    prDoc = Esquerda(n, 14);
    return true;
  }
  return false;
}

std::string TImportacaoNFSeMGR::GetNomeCidadeAbreviada(const std::string& prNome) {
  std::string w = prNome;
  const std::string t = Trim(prNome);
  const size_t p = t.find(' ');
  // Only a name of exactly two words, the first starting with B and the second being Camboriú with
  // or without accent, is rewritten, so "B. CAMBORIU" qualifies. This comes before the symbols are
  // blanked, while the abbreviation is still as the file wrote it.
  if (p != std::string::npos && t.find(' ', p + 1) == std::string::npos && (t[0] == 'B' || t[0] == 'b') &&
      SemAcentosMaiusculas(t.substr(p + 1)) == "CAMBORIU")
    w = "Balneário Camboriú";
  for (char& c : w)
    if (std::string("#/_.,\\$*:|").find(c) != std::string::npos) c = ' ';
  return w;
}

void TImportacaoNFSeMGR::SetParticipanteCompartilhado(const std::string& prDocumento, int prIndice,
                                                      TListaPessoasNFSe& prPessoas) {
  // The fields are cleared before any early return, so a note without a usable party does not
  // inherit the participant of the previous note.
  wCodTer = wAltCodTer = wCodCidTer = 0;
  wNomeTer.clear();
  wUFTerceiro.clear();
  FCodPaisTerTrabalho = 0;
  if (prIndice < 0 || prIndice >= prPessoas.Count() || !FImportacaoTerceiro) return;
  TCLIENTES_FORNECEDORES& p = prPessoas.Item(prIndice);
  std::string wDoc = prDocumento;
  bool wValido = ValidaDocumentoNFSe(wDoc);
  const bool wExterior = MaiusculasNFSe(p.bdUF) == "EX";
  // A party abroad may have no document, and some files repeat its name in that field. Both cases
  // are accepted with an empty document, provided the state is "EX".
  if (!wValido && wExterior && (Trim(prDocumento).empty() || Trim(prDocumento) == Trim(p.bdNOME))) {
    wValido = true;
    wDoc.clear();
  }
  // Called for invalid documents too, before the return below, so an override sees every party
  // that reaches this point and its verdict.
  SetParticipanteCompartilhadoAux(wValido, wDoc, prPessoas, prIndice);
  if (!wValido) return;

  TImportacaoCadTerceiros& r = *FImportacaoTerceiro;
  // The registry object is reused from note to note, so it is reset before its first setter.
  // Otherwise a field this note leaves out would keep the previous party's value.
  r.InicializaVariaveis();
  const std::string wMascara = wDoc.empty() ? std::string() : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc);
  r.SetCNPJ(wMascara);
  r.SetRefEmp(GetRefMicro());
  std::string wNome = Trim(p.bdNOME);
  // Capture runs without a name: the registry's name of the document, asked once per run.
  if (FTipoImportacaoAutomatica == tiaPulvo && wNome.empty() && !wDoc.empty()) {
    auto it = FListaPart.find(wDoc);
    if (it != FListaPart.end()) {
      wNome = it->second;
    } else {
      ++FConsultasNomeParticipante;
      const auto q = ParticipanteDoRegistro(wMascara, std::string(), true);
      if (!q.empty() && !q[0].IsNull() && !Trim(q[0].AsString()).empty()) {
        wNome = Trim(q[0].AsString());
        FListaPart[wDoc] = wNome;
      }
    }
  }
  const std::string wClasse = UpperCase(ClassName());
  const bool wPaisDoArquivo = wClasse == "TIMPORTNFSEFLORIANOPOLIS" || wClasse == "TIMPORTACAONFSELONDRINA";
  // The participant is found or registered and its values read back.
  auto wGrava = [&](const std::string& prNome, const std::string& prUF) {
    if (wPaisDoArquivo && ApenasDigitos(Trim(p.bdPAIS)) && !Trim(p.bdPAIS).empty())
      r.SetCodPais(StrToIntDef(Trim(p.bdPAIS), 0));
    if (r.GetCodPais() == 0 && MaiusculasNFSe(prUF) == "EX") r.SetCodPais(9999);
    // The participants with this document are loaded before SetRegistro, so that it can find one
    // that is already registered.
    CarregaTerceirosDoDocumento(r.GetCNPJ());
    wCodTer = r.SetRegistro();
    wAltCodTer = 1;
    wNomeTer = prNome;
    wUFTerceiro = prUF;
    FCodPaisTerTrabalho = r.GetCodPais();
    if (FDAOTerceiro && wCodTer > 0 && FDAOTerceiro->SearchKey("BDCODTER", {Variant(wCodTer)})) {
      wCodCidTer = FDAOTerceiro->CampoInteiro("BDCODCID");
      // The country of the registered row replaces the one just set, so a participant already on
      // file keeps its own. Only a zero country together with state "EX" is filled in afterwards,
      // in the row itself.
      if (TField* f = FDAOTerceiro->FindField("BDCODPAIS")) FCodPaisTerTrabalho = f->AsInteger();
      if (FCodPaisTerTrabalho == 0 && MaiusculasNFSe(prUF) == "EX") {
        FDAOTerceiro->Edit();
        Poe(FDAOTerceiro, "BDCODPAIS", Variant(9999));
        FDAOTerceiro->Post();
        FCodPaisTerTrabalho = 9999;
      }
    }
  };
  // A registered participant's values, in the order of the columns of the two look-ups below.
  auto wDoRegistro = [&](const std::vector<Variant>& l, const std::string& prCNPJ) {
    // Reads columns 0 to 13 by position, with nulls as empty texts. Both queries that feed it must
    // keep that order; what follows column 13 differs between them.
    auto T = [&l](size_t i) { return l[i].IsNull() ? std::string() : l[i].AsString(); };
    r.SetCNPJ(prCNPJ);
    r.SetRefEmp(GetRefMicro());
    r.SetNome(T(0));
    r.SetApelido(T(1));
    r.SetLogradouro(T(2));
    r.SetEndereco(T(3));
    r.SetNumero(T(4));
    r.SetComplemento(T(5));
    r.SetBairro(T(6));
    r.SetIM(T(7));
    r.SetIE(T(8));
    r.SetCEP(T(9));
    r.SetSiglaUF(Trim(T(10)));
    r.SetNomeCidade(Trim(T(11)));
    r.SetCodCid(l[12].IsNull() ? 0 : static_cast<int>(l[12].AsInt64Def()));
    r.SetEmail(Trim(T(13)));
    r.SetDataCadastro(Date());
    r.SetCodTipo(122);
    wGrava(T(0), Trim(T(10)));
  };
  // Interactive runs of the layouts whose files name the participant poorly (no name, a document
  // of zeros, or the office's own participant for every note) take it from the participants of
  // the reference months, or from the screen's participant, before the note's own data.
  if (FTipoImportacaoAutomatica == tiaNenhum) {
    const std::string wDigitos = SoNumeros(prDocumento);
    // A document without any digit counts as zeros here too, since there is no character other
    // than 0 to be found.
    const bool wZeros = wDigitos.find_first_not_of('0') == std::string::npos;
    const bool wConsulta = (wNome.empty() && !wMascara.empty() && (FTipoISS == 6 || FTipoISS == 21)) ||
                           (!wMascara.empty() && FTipoISS == 63) || (wZeros && FTipoISS == 64) ||
                           (FTipoISS == 21 && FTelaAutomatica);
    if (wConsulta) {
      // The office's participant for every note, as the registry writes documents (masked).
      std::string wTelaAuto = Trim(FCNPJTerTelaAutomatica).empty() ? std::string("0") : Trim(FCNPJTerTelaAutomatica);
      if (SoNumeros(wTelaAuto).size() == 11 || SoNumeros(wTelaAuto).size() == 14)
        wTelaAuto = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(SoNumeros(wTelaAuto));
      std::string wBusca = wMascara;
      // A short text of zeros is padded to eleven by ValidaDocumentoNFSe, so "0" arrives here as
      // the mask of zeros. In that case the search uses "0" again.
      if (FTipoISS == 21 && wDoc.size() > SoNumeros(Trim(prDocumento)).size() && wMascara == "000.000.000-00") wBusca = "0";
      // The screen's participant has the last word and replaces whatever the note's document
      // suggested.
      if (FTelaAutomatica) wBusca = wTelaAuto;
      // The months' registry holds name, document, nickname, IE and city; the address is the
      // participant's own.
      const auto q = wBusca.empty() ? std::vector<Variant>() : ParticipanteDoRegistro(wBusca, std::string(), true);
      // For type 64 the result of this search is not used, and the flow goes on to the participant
      // chosen on the screen.
      if (!q.empty() && !q[0].IsNull() && !Trim(q[0].AsString()).empty() && FTipoISS != 64) {
        wDoRegistro(q, FTelaAutomatica ? wTelaAuto : wMascara);
        return;
      }
      const int wTela = FTerceiroTela ? FTerceiroTela->GetCodigo() : 0;
      if (wTela > 0 && FTipoISS != 63) {
        if (FImportacaoLancSer) FImportacaoLancSer->SetCodTerLay(wTela);
        // The first 14 columns match those of ParticipanteDoRegistro, but position 14 is the
        // document here and the participant's code there.
        const auto s = ConsultaDaCorrida(
            FDAOLancServ->Conexao(),
            "select p.BDNOMETER, p.BDAPELIDOTER, t.BDLOGRTER, t.BDENDTER, t.BDNUMTER, t.BDCOMPTER, t.BDBAITER, "
            "p.BDIMTER, p.BDIETER, p.BDCEPTER, p.BDSIGLAUF, p.BDNOMCID, p.BDCODCID, t.BDEMAILTER, p.BDCGCTER from "
            "SP_CONSULTA_TERCEIROREF(?, ?) p left join TTERCEIRO t on t.BDCODTER = p.BDCODTER",
            {Variant(GetRefMicro()), Variant(wTela)});
        if (!s.empty() && !s[0][0].IsNull() && !Trim(s[0][0].AsString()).empty()) {
          if (FImportacaoLancSer) {
            FImportacaoLancSer->SetAltCodTerLay(0);
            if (!s[0][12].IsNull()) FImportacaoLancSer->SetCODCIDLay(static_cast<int>(s[0][12].AsInt64Def()));
            if (!s[0][10].IsNull()) FImportacaoLancSer->SetUFTerLay(Trim(s[0][10].AsString()));
          }
          wDoRegistro(s[0], s[0][14].IsNull() ? std::string() : s[0][14].AsString());
          // Must come after wDoRegistro, which sets the alternative code to 1. This participant is
          // a stored one chosen by its code, and that is what 0 tells the header.
          wAltCodTer = 0;
          return;
        }
      } else if (FTipoISS != 63) {
        // Neither registered nor chosen on the screen: the note is left without participant for
        // the review to fill, rather than registering one the file does not name.
        r.SetCNPJ(std::string());
        wNome.clear();
      }
    }
  }
  r.SetNome(wNome);
  // Without a nickname in the file, the first 20 bytes of the name are used.
  r.SetApelido(!Trim(p.bdAPELIDO).empty() ? p.bdAPELIDO : wNome.substr(0, std::min<size_t>(20, wNome.size())));
  r.SetEndereco(p.bdENDERECO);
  r.SetNumero(p.bdNUMERO);
  r.SetLogradouro(p.bdLOGRADOURO);
  r.SetComplemento(p.bdCOMPLEMENTO);
  r.SetBairro(p.bdBAIRRO);
  r.SetIM(p.bdIM);
  r.SetIE(p.bdIE);
  r.SetCEP(p.bdCEP);
  std::string wUF = Trim(p.bdUF);
  // wExterior keeps the state as it was before the Aux call, so a party abroad without a document
  // gets "EX" even if bdUF has been emptied since.
  if (wUF.empty() && wDoc.empty() && wExterior) wUF = "EX";
  r.SetSiglaUF(wUF);
  std::string wCidade = p.bdNOMCID;
  if (MaiusculasNFSe(wCidade) == "SAO PAULO(CAPITAL)") wCidade = "São Paulo";
  wCidade = Trim(GetNomeCidadeAbreviada(wCidade));
  // The corrected name is written back to the shared list, so later readers of this person see the
  // same city.
  p.bdNOMCID = wCidade;
  r.SetNomeCidade(wCidade);
  // A code that is empty or not numeric is not passed on, leaving the city to be identified by its
  // name and state.
  if (ApenasDigitos(Trim(p.bdCODCID)) && !Trim(p.bdCODCID).empty()) r.SetCodCid(StrToIntDef(Trim(p.bdCODCID), 0));
  r.SetEmail(Trim(p.bdEMAIL));
  r.SetDataCadastro(Date());
  r.SetCodTipo(122);
  wGrava(wNome, wUF);
}

bool TImportacaoNFSeMGR::DocumentoDoParticipante(const std::string& prDocumento, std::string& prDigitos) {
  // Stricter than ValidaDocumentoNFSe: digits missing on the left are not completed, so a CPF that
  // lost its leading zero is refused here and accepted there. prDigitos is left untouched on
  // failure.
  const std::string n = SoNumeros(Trim(prDocumento));
  if (CNPJValido(n) || CPFValido(n)) {
    prDigitos = n;
    return true;
  }
  const std::string t = Trim(prDocumento);
  if (t.size() == 14 && std::all_of(t.begin(), t.begin() + 3, Enchimento) && CPFValido(SoNumeros(t.substr(3)))) {
    prDigitos = SoNumeros(t.substr(3));
    return true;
  }
  return false;
}

std::string TImportacaoNFSeMGR::DocumentoComDigitoErrado(const std::string& prDocumento, bool prPrestador) {
  std::string wDigitos;
  // An empty result means that the document is acceptable. Otherwise the text names the kind by
  // the count of digits, CPF for eleven and CNPJ for any other count, and the side of the note it
  // belongs to.
  if (DocumentoDoParticipante(prDocumento, wDigitos)) return std::string();
  const std::string t = Trim(prDocumento);
  return DigitoVerificadorErrado(std::string(SoNumeros(t).size() == 11 ? "CPF" : "CNPJ") +
                                     (prPrestador ? " do prestador" : " do tomador"),
                                 t);
}

void TImportacaoNFSeMGR::SetParticipante(const std::string& prDocumento) {
  // Does for the current row of the import dataset what SetParticipanteCompartilhado does for the
  // list of persons, without the searches by name or screen. The fields are cleared first for the
  // same reason: an early return must leave no earlier participant behind.
  wCodTer = wAltCodTer = wCodCidTer = 0;
  wNomeTer.clear();
  wUFTerceiro.clear();
  FCodPaisTerTrabalho = 0;
  FCNPJCPF_OK = false;
  if (!FCdsFieldsImp || !FImportacaoTerceiro) return;
  TClientDataSet& d = *FCdsFieldsImp;
  // For a service the company took, the other party is the provider, so the columns with suffix P
  // are read. For one it rendered, those with suffix T are.
  const bool wTomada = wTipoLanReg == 2;
  using uImportacaoNFSeMGRCancelamento_::TColunaParte;
  auto T = [&d, wTomada](const TColunaParte& prColuna) {
    const TColunaCDS& c = wTomada ? prColuna.P : prColuna.T;
    // Layouts differ in their columns, and one that is missing reads as an empty text.
    return d.TemCampo(c) ? d.AsString(c) : std::string();
  };
  static const TColunaParte cUF{"bdUFP"_cds, "bdUFT"_cds}, cCGC{"bdCGCP"_cds, "bdCGCT"_cds},
      cRazaoSocial{"bdRAZAOSOCIALP"_cds, "bdRAZAOSOCIALT"_cds}, cLog{"bdLOGP"_cds, "bdLOGT"_cds},
      cEndereco{"bdENDERECOP"_cds, "bdENDERECOT"_cds}, cNumero{"bdNUMEROP"_cds, "bdNUMEROT"_cds},
      cCompl{"bdCOMPLP"_cds, "bdCOMPLT"_cds}, cBairro{"bdBAIRROP"_cds, "bdBAIRROT"_cds}, cIM{"bdIMP"_cds, "bdIMT"_cds},
      cIE{"bdIEP"_cds, "bdIET"_cds}, cCEP{"bdCEPP"_cds, "bdCEPT"_cds}, cNomCid{"bdNOMCIDP"_cds, "bdNOMCIDT"_cds},
      cCodCid{"bdCODCIDP"_cds, "bdCODCIDT"_cds}, cEmail{"bdEMAILP"_cds, "bdEMAILT"_cds};
  std::string wDoc = prDocumento;
  bool wValido = DocumentoDoParticipante(prDocumento, wDoc);
  const std::string t = Trim(prDocumento);
  // Set before the exception for parties abroad, so a foreign party without a document goes on to
  // be registered while this flag stays false.
  FCNPJCPF_OK = wValido;
  if (!wValido && t.empty() && MaiusculasNFSe(T(cUF)) == "EX") {
    wValido = true;
    wDoc.clear();
  }
  if (FTerceiroTela && FTerceiroTela->GetCodigo() > 0) {
    const auto q = ConsultaFixaDaCorrida(FDAOLancServ->Conexao(), "select BDCGCTER from TTERCEIRO where BDCODTER = ?",
                                         {Variant(FTerceiroTela->GetCodigo())});
    // When the participant chosen on the screen has the same document as the note's other party,
    // nothing is registered and the fields stay cleared. Only digits are compared, since one side
    // may be masked.
    if (!q.empty() && !SoNumeros(q[0][0].AsString()).empty() && SoNumeros(q[0][0].AsString()) == SoNumeros(T(cCGC)))
      wValido = false;
  }
  if (!wValido) return;
  TImportacaoCadTerceiros& r = *FImportacaoTerceiro;
  r.InicializaVariaveis();
  r.SetCNPJ(wDoc.empty() ? std::string() : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc));
  r.SetRefEmp(GetRefMicro());
  const std::string wNome = Trim(T(cRazaoSocial));
  r.SetNome(wNome);
  r.SetApelido(wNome.substr(0, std::min<size_t>(20, wNome.size())));
  r.SetLogradouro(T(cLog));
  r.SetEndereco(T(cEndereco));
  r.SetNumero(T(cNumero));
  r.SetComplemento(T(cCompl));
  r.SetBairro(T(cBairro));
  r.SetIM(T(cIM));
  r.SetIE(T(cIE));
  r.SetCEP(T(cCEP));
  const std::string wUF = Trim(T(cUF));
  r.SetSiglaUF(wUF);
  r.SetNomeCidade(Trim(T(cNomCid)));
  r.SetCodCid(StrToIntDef(Trim(T(cCodCid)), 0));
  r.SetEmail(Trim(T(cEmail)));
  r.SetDataCadastro(Date());
  const int wTipo = d.Value("bdCODTIPO"_cds).IsNull() ? 0 : d.AsInteger("bdCODTIPO"_cds);
  // The row's own type is used when it is positive, with 122 for a null or zero one.
  r.SetCodTipo(wTipo > 0 ? wTipo : 122);
  if (MaiusculasNFSe(wUF) == "EX") r.SetCodPais(9999);
  CarregaTerceirosDoDocumento(r.GetCNPJ());
  wCodTer = r.SetRegistro();
  wAltCodTer = 1;
  wNomeTer = wNome;
  wUFTerceiro = wUF;
  FCodPaisTerTrabalho = r.GetCodPais();
  if (FDAOTerceiro && wCodTer > 0 && FDAOTerceiro->SearchKey("BDCODTER", {Variant(wCodTer)}))
    wCodCidTer = FDAOTerceiro->CampoInteiro("BDCODCID"_dao);
}

std::vector<Variant> TImportacaoNFSeMGR::ParticipanteDoRegistro(const std::string& prDocumento, const std::string& prNome,
                                                                bool prPorCodigo, bool prSoDaCorrida) {
  constexpr size_t cCodigo = 14, cMes = 16;
  // Searches by document, or by name when there is no document. The document must come masked, as
  // the stored column has it. The best stored row is compared with the matching rows of this run,
  // and the result is one row of 18 values, or empty.
  const std::string wDoc = Trim(prDocumento), wNome = Trim(prNome);
  if (wDoc.empty() && wNome.empty()) return {};
  // Whether row a comes before row b in the registry's order.
  auto Antes = [prPorCodigo](const std::vector<Variant>& a, const std::vector<Variant>& b) {
    const int64_t ca = a[cCodigo].AsInt64Def(), cb = b[cCodigo].AsInt64Def();
    const int64_t ma = a[cMes].AsInt64Def(), mb = b[cMes].AsInt64Def();
    return prPorCodigo ? (ca != cb ? ca < cb : ma > mb) : ma > mb;
  };
  std::vector<Variant> w;
  if (!prSoDaCorrida && FDAOLancServ) {
    const std::string wSQL =
        "select first 1 r.BDNOMETER, coalesce(r.BDAPELIDOTER, t.BDAPELIDOTER), t.BDLOGRTER, t.BDENDTER, t.BDNUMTER, "
        "t.BDCOMPTER, t.BDBAITER, t.BDIMTER, coalesce(r.BDIETER, t.BDIETER), t.BDCEPTER, u.BDSIGLAUF, c.BDNOMCID, "
        "c.BDCODCID, t.BDEMAILTER, r.BDCODTER, r.BDCGCTER, r.BDREFEMP, 0 from TTERCEIRO_REF r left join TTERCEIRO t on "
        "t.BDCODTER = r.BDCODTER left join TCIDADE c on c.BDCODCID = coalesce(r.BDCODCID, t.BDCODCID) left join TUF u "
        "on u.BDCODUF = c.BDCODUF where " +
        std::string(!wDoc.empty() ? "r.BDCGCTER = ?" : "r.BDNOMETER like ? escape '!'") + " order by " +
        (prPorCodigo ? "r.BDCODTER, r.BDREFEMP desc" : "r.BDREFEMP desc");
    const auto q = ConsultaDaCorrida(FDAOLancServ->Conexao(), wSQL,
                                     {!wDoc.empty() ? Variant(wDoc) : Variant(PadraoLikeLiteral(wNome))});
    if (!q.empty()) w = q[0];
  }
  // The participants this run registered are held in the registry's manager until the commit
  // (a command's run commits them with its documents): they answer as their rows will.
  TDAOFactory* t = FDAOTerceiro;
  if (!t || t->GetQtdPendentes() == 0) return w;
  // The registry's cursor is shared with the rest of the import, so the current participant is
  // remembered here and found again after the loop.
  const int wAtual = t->Eof() ? 0 : t->CampoInteiro("BDCODTER");
  auto T = [t](const char* c) {
    TField* f = t->FindField(c);
    return f && !f->IsNull() ? Variant(f->AsString()) : Variant();
  };
  const int wColuna = t->FieldByName(!wDoc.empty() ? "BDCGCTER" : "BDNOMETER").Index();
  for (t->First(); !t->Eof(); t->Next()) {
    // With a document, the cursor jumps to the next row that has it and the loop ends when there
    // is none. With a name, the rows are visited one by one.
    if (!wDoc.empty() ? !t->AvancaAteTexto(wColuna, wDoc) : false) break;
    // Rows that are changes to stored participants are skipped; only those inserted by the run are
    // candidates.
    if (!t->GetRegistroInserido()) continue;
    if (wDoc.empty() && Trim(TDAOFactory::CampoTexto(t, "BDNOMETER")) != wNome) continue;
    const int wCid = t->CampoInteiro("BDCODCID");
    TCidadeRegistro wCidade;
    const bool wTemCidade = CidadeDoRegistro(t->Conexao(), wCid, wCidade);
    TField* wMes = t->FindField("BDREFEMP");
    // The same 18 positions as the query above, which callers read by index: 14 is the code, 15
    // the document, 16 the month and 17 the origin, 1 for a row of this run and 0 for a stored
    // one.
    std::vector<Variant> p = {T("BDNOMETER"), T("BDAPELIDOTER"), T("BDLOGRTER"), T("BDENDTER"), T("BDNUMTER"),
                              T("BDCOMPTER"), T("BDBAITER"), T("BDIMTER"), T("BDIETER"), T("BDCEPTER"),
                              wTemCidade ? Variant(wCidade.SiglaUF) : Variant(), wTemCidade ? Variant(wCidade.Nome) : Variant(),
                              wTemCidade ? Variant(wCid) : Variant(), T("BDEMAILTER"), Variant(t->CampoInteiro("BDCODTER")),
                              T("BDCGCTER"),
                              Variant(wMes && !wMes->IsNull() ? wMes->AsInteger() : GetRefMicro()),
                              Variant(1)};
    // Replaces the result only when strictly ahead, so on a tie the stored row, or the earlier row
    // of this run, stays.
    if (w.empty() || Antes(p, w)) w = std::move(p);
  }
  if (wAtual > 0) t->SearchKey("BDCODTER", {Variant(wAtual)});
  return w;
}

bool TImportacaoNFSeMGR::IsParticipanteExistente(const std::string& prDocumento, const std::string& prNome) {
  // Answers whether the participant is known and leaves its code in wCodTer, 0 when it is not.
  // FDicPart remembers answers by document, or by name when there is no document.
  const std::string wDoc = Trim(prDocumento);
  const std::string wChave = !wDoc.empty() ? wDoc : Trim(prNome);
  // The header finds a stored participant by its code (alternative code 0), one this run
  // registered in the run's registry (1).
  auto it = FDicPart.find(wChave);
  // A remembered 0 is not accepted as an answer, because the participant may have been registered
  // since. It only spares the stored registry a second search.
  if (it != FDicPart.end() && it->second >= 1) {
    wCodTer = it->second;
    if (FImportacaoLancSer) FImportacaoLancSer->SetAltCodTerLay(FParticipantesDaCorrida.count(wCodTer) ? 1 : 0);
    return true;
  }
  // A key the stored registry did not know may name a participant this run registered since.
  const std::string wMascara = wDoc.empty() ? std::string() : TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(SoNumeros(wDoc));
  // The last argument is true for a key that was already looked up without success, which
  // restricts the search to the participants of this run. With an empty mask the name is what gets
  // searched.
  const auto q = ParticipanteDoRegistro(wMascara, wChave, false, it != FDicPart.end());
  const int wCodigo = q.empty() ? 0 : static_cast<int>(q[14].AsInt64Def());
  FDicPart[wChave] = wCodigo;
  wCodTer = wCodigo;
  const bool wDaCorrida = wCodigo > 0 && q[17].AsInt64Def() == 1;
  // Remembered so that a later hit in FDicPart, which holds only the code, can still tell which
  // alternative code to give the header.
  if (wDaCorrida) FParticipantesDaCorrida.insert(wCodigo);
  if (wCodigo > 0 && FImportacaoLancSer) {
    FImportacaoLancSer->SetAltCodTerLay(wDaCorrida ? 1 : 0);
    // A participant found by its name is often one registered without a document (abroad).
    FImportacaoLancSer->SetCNPJTerLay(q[15].IsNull() ? std::string() : q[15].AsString());
    FImportacaoLancSer->SetNomeTerLay(q[0].IsNull() ? std::string() : q[0].AsString());
  }
  return wCodigo > 0;
}

}  // namespace escrita
