/*
 * Gathers helpers shared by import and entry screens: access-key checks, linking of imported rows
 * to participants, ISS layout lookup, status footer, term models, filters and formula names.
 * Participant linking sends the CNPJs or nicknames to the server in one request and writes the
 * replies into the matching rows while the data set is detached from its master. The key list
 * accepts only what TChaveNFE validates. Two classes depend on what an earlier step left behind:
 * the footer takes its icon from the row its description lookup made current, and the plan loader
 * skips the query when company and period repeat.
 */
#include "core/uClasses_YK.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>


#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/ConsultaGrupoDAO.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "core/uYKTypes.h"
#include "core/uDigitoVerificador.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace {

// Plain range tests keep the answer independent of the locale and refuse accented letters, whose
// UTF-8 bytes lie above 127.
bool IsAsciiAlnum(unsigned char prChar) {
  return (prChar >= '0' && prChar <= '9') || (prChar >= 'A' && prChar <= 'Z') || (prChar >= 'a' && prChar <= 'z');
}

bool IsPosicaoDaMascara(char prChar) {
  switch (prChar) {
    case '9': case '0': case '#': case 'A': case 'a': case 'L': case 'l': case 'C': case 'c':
      return true;
    default:
      return false;
  }
}

// Lays prTexto into the character positions of an edit mask whose literals are not part of the
// text: the literals are inserted between the groups, missing characters become blanks and
// characters beyond the mask stay at the end.
std::string FormataMascara(std::string_view prMascara, std::string_view prTexto) {
  // What follows the first ';' is mask options, not positions; without a ';' the whole mask is
  // used. With the mask 99.99;0 the text 123 gives "12.3 " and 12345 gives "12.345".
  const std::string_view wMascara = prMascara.substr(0, prMascara.find(';'));
  std::string wResult;
  wResult.reserve(wMascara.size() + prTexto.size());
  size_t wPos = 0;
  for (char wChar : wMascara) {
    if (!IsPosicaoDaMascara(wChar)) {
      wResult += wChar;
    } else if (wPos < prTexto.size()) {
      const size_t wInicio = wPos;
      // Steps over a whole UTF-8 character, so an accented letter fills one position and is not
      // cut in the middle.
      NextUtf8Char(prTexto, wPos);
      wResult.append(prTexto.substr(wInicio, wPos - wInicio));
    } else {
      wResult += ' ';
    }
  }
  wResult.append(prTexto.substr(wPos));
  return wResult;
}

// A part of the entry agrees with its slot of the key when, trimmed, cut to the slot and in upper
// case, it equals the slot in upper case, or when that text padded with zeros on the left does.
bool ParteConfere(std::string_view prParte, std::string_view prSlot) {
  // For the slot 001 the entry 1 fails the direct comparison and agrees once padded, while 12345
  // is first cut to 123. An empty entry is padded to zeros, so it agrees only with a slot of
  // zeros.
  const int wTamanho = static_cast<int>(prSlot.size());
  const std::string wParte = UpperCase(Copy(Trim(prParte), 1, wTamanho));
  if (wParte == UpperCase(prSlot)) return true;
  return PadLeft(wParte, wTamanho, '0') == prSlot;
}

struct TCodigoUF {
  std::string_view Sigla;
  std::string_view Codigo;
};

// Pairs each state with the two digits that open its access keys. The lookup scans the rows one by
// one, so their order by code is not relied on.
constexpr std::array<TCodigoUF, 27> cCodigosUF{{
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
}};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TChaveNFE

TChaveNFE::TChaveNFE() {
  // The width that SetNumDoc pads to is set here and not in InicializaVariaveis, so clearing the
  // parts for another key keeps it.
  InicializaVariaveis();
  FTamanhoNumDoc = 9;
}

// '#' marks a part not given yet. In GetPrefixoChaveNFe an unset state has no code and adds
// nothing, while the five other parts add their '#', so an untouched object gives "#####" and not
// something that looks like a prefix.
void TChaveNFE::InicializaVariaveis() {
  FSiglaUF = "#";
  FRefEmis = "#";
  FCNPJ = "#";
  FModelo = "#";
  FSerie = "#";
  FNumDoc = "#";
}

void TChaveNFE::SetSiglaUF(std::string_view prValue) { FSiglaUF = Trim(prValue); }

void TChaveNFE::SetRefEmis(std::string_view prValue) {
  // A period of three characters lacks the zero of its month: 191 becomes 1901. Other lengths are
  // kept as given.
  if (Length(prValue) == 3)
    FRefEmis = Copy(prValue, 1, 2) + "0" + Copy(prValue, 3, 1);
  else
    FRefEmis = prValue;
}

void TChaveNFE::SetCNPJ(std::string_view prValue) { FCNPJ = Trim(prValue); }

void TChaveNFE::SetModelo(std::string_view prValue) { FModelo = PadLeft(Trim(prValue), 2, '0'); }

// Only digits survive before the padding, so A1 becomes 001 and an empty series becomes 000.
void TChaveNFE::SetSerie(std::string_view prValue) { FSerie = PadLeft(SoNumeros(Trim(prValue)), 3, '0'); }

void TChaveNFE::SetNumDoc(std::string_view prValue) { FNumDoc = PadLeft(Trim(prValue), FTamanhoNumDoc, '0'); }

// Joins the leading parts of the key, 2+4+14+2+3+9 = 34 characters when all are filled; Copy keeps
// the first characters of a part that is too long. SP, 2401, a CNPJ, model 55, series 1 and number
// 123 give 352401, the CNPJ and 55001000000123.
std::string TChaveNFE::GetPrefixoChaveNFe() const {
  return Copy(Trim(GetCodificacaoUFNFe(FSiglaUF)), 1, 2) + Copy(Trim(FRefEmis), 1, 4) + Copy(Trim(FCNPJ), 1, 14) +
         Copy(Trim(FModelo), 1, 2) + Copy(Trim(FSerie), 1, 3) + Copy(Trim(FNumDoc), 1, 9);
}

// The match is exact, so "sp" in lower case finds nothing; an unknown state gives an empty text.
std::string TChaveNFE::GetCodificacaoUFNFe(std::string_view prSiglaUF) {
  for (const TCodigoUF& wUF : cCodigosUF)
    if (wUF.Sigla == prSiglaUF) return std::string(wUF.Codigo);
  return std::string();
}

std::string TChaveNFE::GetMask(std::string_view prNumeroNFE) {
  // A key of any usual length is stripped of its signs in a buffer of the stack: the masked text is
  // the only one made.
  char wBuffer[128];
  // This test keeps the loop below inside the buffer, since it writes at most one byte for each
  // byte read. Both paths must drop the same characters, or the result would depend on the length.
  // A text made only of signs comes back unchanged.
  if (prNumeroNFE.size() > sizeof wBuffer) {
    const std::string wChave = TiraTodosSinais(prNumeroNFE);
    if (wChave.empty()) return std::string(prNumeroNFE);
    return FormataMascara(cMascara, wChave);
  }
  size_t wTamanho = 0;
  for (char c : prNumeroNFE)
    if (FicaSemSinais(c)) wBuffer[wTamanho++] = c;
  if (wTamanho == 0) return std::string(prNumeroNFE);
  return FormataMascara(cMascara, std::string_view(wBuffer, wTamanho));
}

std::string TChaveNFE::SemSinais(std::string_view prChave) {
  std::string w;
  w.reserve(prChave.size());
  for (char c : prChave)
    if (c >= '0' && c <= '9')
      w += c;
    else if (c >= 'a' && c <= 'z')
      w += static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      w += c;
  return w;
}

std::string TChaveNFE::DoId(std::string_view prId) {
  // A key starts with its state's two digits: the letters before them are the Id's prefix.
  std::string w = SemSinais(prId);
  // NFe3524 arrives here as NFE3524 and leaves as 3524. Without a digit the text is erased whole,
  // so the result is empty.
  w.erase(0, w.find_first_of("0123456789") == std::string::npos ? w.size() : w.find_first_of("0123456789"));
  return w;
}

bool TChaveNFE::ValidarChaveNFE(std::string_view prChaveNFe) {
  const std::string wChave = TiraTodosSinais(prChaveNFe);
  if (wChave.size() != static_cast<size_t>(cTamanhoChave)) return false;
  // Letters pass at any position here; CamposNumericos is the one that tells which positions must
  // be digits.
  for (char wChar : wChave)
    if (!IsAsciiAlnum(static_cast<unsigned char>(wChar))) return false;

  // A key of zeros before its digit is none.
  const std::string_view wCorpo(wChave.data(), cTamanhoChave - 1);
  // Without this test, zeros followed by the digit computed for them would pass the last
  // comparison.
  if (wCorpo.find_first_not_of('0') == std::string_view::npos) return false;
  return wChave[cTamanhoChave - 1] == DigitoChaveAcesso(wCorpo);
}

// Positions 6 to 19, counted from zero, hold the CNPJ and may contain letters; the other 30 must
// be digits. The check digit is not computed, so true does not mean that the key is valid.
bool TChaveNFE::CamposNumericos(std::string_view prChaveNFe) {
  const std::string wChave = TiraTodosSinais(prChaveNFe);
  if (wChave.size() != static_cast<size_t>(cTamanhoChave)) return false;
  for (size_t i = 0; i < wChave.size(); ++i)
    if ((i < 6 || i >= 20) && (wChave[i] < '0' || wChave[i] > '9')) return false;
  return true;
}

// Returns the message of the first part that disagrees, in the order of the key, or an empty text
// when all the compared parts agree. prRefEmis has to come with four digits: ParteConfere pads at
// the front and would turn 191 into 0191. Positions 34 to 42, after the document number, are not
// compared with any argument.
std::string TChaveNFE::IsChaveNFEValida(std::string_view prChaveNFe, std::string_view prSiglaUF,
                                        std::string_view prRefEmis, std::string_view prCNPJ,
                                        std::string_view prModelo, std::string_view prSerie,
                                        std::string_view prNumDoc) {
  if (!ValidarChaveNFE(prChaveNFe)) return "Chave NF-e inválida";

  // Valid, so 44 ASCII letters and digits: the slots are taken from the key without separators.
  const std::string wChave = TiraTodosSinais(prChaveNFe);
  const std::string_view wSlots(wChave);
  if (!ParteConfere(GetCodificacaoUFNFe(prSiglaUF), wSlots.substr(0, 2))) return "Código da UF da chave NF-e inválido";
  if (!ParteConfere(prRefEmis, wSlots.substr(2, 4))) return "Data da chave NF-e inválida";
  if (!ParteConfere(prCNPJ, wSlots.substr(6, 14))) return "CNPJ da chave NF-e inválido";
  if (!ParteConfere(prModelo, wSlots.substr(20, 2))) return "Modelo da chave NF-e inválido";
  if (!ParteConfere(SoNumeros(prSerie), wSlots.substr(22, 3))) return "Série da chave NF-e inválido";
  if (!ParteConfere(prNumDoc, wSlots.substr(25, 9))) return "Documento da chave NF-e inválido";
  return std::string();
}

// ---------------------------------------------------------------------------------------------
// TStringListChavesNFEOutrasInfo

TStringListChavesNFEOutrasInfo::TStringListChavesNFEOutrasInfo() : TStringList(true) { SetSorted(true); }

// The same key may be listed once for each pair of company and record: company 7 and record 150
// append ".7.150" to it. Duplicates are judged on this whole text.
std::string TStringListChavesNFEOutrasInfo::GetChaveLista(const TDadosChavesNFEOutrasInfo& prDados) {
  return prDados.GetChaveNFE() + "." + IntToStr(prDados.GetCodEmp()) + "." + IntToStr(prDados.GetChave());
}

// On false the caller still owns the object; on true the caller's pointer is empty. Refused are a
// null pointer, an invalid key and an entry already listed.
bool TStringListChavesNFEOutrasInfo::AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>& prDados) {
  if (!prDados) return false;
  const std::string wChave = TiraTodosSinais(prDados->GetChaveNFE());
  if (wChave.empty() || !TChaveNFE::ValidarChaveNFE(wChave)) return false;

  const std::string wLista = GetChaveLista(*prDados);
  if (IndexOf(wLista) >= 0) return false;

  // The list is sorted, so the entry goes to its place by text and indexes taken earlier may no
  // longer fit. The release comes after the insertion so that the object still has an owner if
  // AddObject throws.
  AddObject(wLista, prDados.get());
  prDados.release();  // owned by the list from here on
  return true;
}

bool TStringListChavesNFEOutrasInfo::AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>&& prDados) {
  // Takes the object over in either case, so a refused one is destroyed at the end of this call.
  // The named local is an lvalue, which selects the overload above instead of this one again.
  std::unique_ptr<TDadosChavesNFEOutrasInfo> wDados = std::move(prDados);
  return AddDados(wDados);
}

TDadosChavesNFEOutrasInfo* TStringListChavesNFEOutrasInfo::Dados(int prIndex) const {
  // Null when the entry has no object or one of another class.
  return dynamic_cast<TDadosChavesNFEOutrasInfo*>(Objects(prIndex));
}

std::vector<int> TStringListChavesNFEOutrasInfo::ToIntegerArray() const {
  std::vector<int> wResult;
  for (int i = 0; i < Count(); ++i) {
    int wValor = 0;
    // Entries that are not integers are skipped, among them those of AddDados, whose text contains
    // dots. The result may be shorter than the list, so its positions need not match.
    if (TryStrToInt(Strings(i), wValor)) wResult.push_back(wValor);
  }
  return wResult;
}

void TStringListChavesNFEOutrasInfo::RemoverStrings(const TStrings& prSL) {
  // Runs backwards because Delete moves the later entries down; a forward loop would skip the one
  // after each removal.
  for (int i = Count() - 1; i >= 0; --i)
    if (prSL.IndexOf(Strings(i)) >= 0) Delete(i);
}

// ---- participants of imported rows named by the application server --------------------------

namespace classesyk_vinculo {

// prValor counts only when the result is true: "12a" stores 12 and then fails because a character
// is left over. A number beyond the range of int makes stoi throw, which also ends in false.
bool Inteiro(const std::string& prTexto, int& prValor) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return false;
  try {
    size_t n = 0;
    prValor = std::stoi(w, &n);
    return n == w.size();
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the participant into every row whose prCampo equals prValor.
void PreencheLinhas(TDAOFactory& prDao, const char* prCampo, const std::string& prValor, int prCodTer,
                    const std::string& prNome, bool prTemCidade, int prCidade) {
  if (!prDao.FindField(prCampo) || !prDao.SearchKey(prCampo, {Variant(prValor)})) return;
  TField* wCidade = prDao.FindField("BDCODCID");
  // The loop stops at the first row with another value, so equal values must be adjacent from the
  // row SearchKey found. Nothing written inside may change prCampo, or the remaining rows would be
  // missed.
  while (!prDao.Eof() && prDao.FieldByName(prCampo).AsString() == prValor) {
    prDao.Edit();
    prDao.FieldByName("BDCODTER").SetAsInteger(prCodTer);
    prDao.FieldByName("BDNOMETER").SetAsString(prNome);
    // A city already filled in is kept; the server's one replaces only null or zero.
    if (wCidade && prTemCidade && (wCidade->IsNull() || wCidade->AsInteger() == 0)) wCidade->SetAsInteger(prCidade);
    prDao.Post();
    prDao.Next();
  }
}

// Keeps the master link of a data-access object aside and puts it back at the end of the scope.
class TGuardaLigacaoMestre {
public:
  // The members copy the current settings before the body clears them. Once detached, the search
  // is not confined to the rows of the current master record.
  explicit TGuardaLigacaoMestre(TDAOFactory& prDao)
      : FDao(prDao), FPai(prDao.GetParent()), FMestre(prDao.GetMasterFields()), FIndice(prDao.GetIndexFieldNamesProperty()) {
    if (FPai) FPai->RemoveAggregateDAO(&FDao);
    FDao.SetMasterFields("");
    FDao.SetIndexFieldNamesProperty("");
  }
  // Undoes the constructor's steps in reverse order, also when the server call or a write throws.
  ~TGuardaLigacaoMestre() {
    FDao.SetIndexFieldNamesProperty(FIndice);
    FDao.SetMasterFields(FMestre);
    if (FPai) FPai->AddAggregateDAO(&FDao);
  }
  TGuardaLigacaoMestre(const TGuardaLigacaoMestre&) = delete;
  TGuardaLigacaoMestre& operator=(const TGuardaLigacaoMestre&) = delete;

private:
  TDAOFactory& FDao;
  TDAOFactory* FPai;
  std::string FMestre;
  std::string FIndice;
};

}  // namespace classesyk_vinculo

// Hands back prDao on each path, so the result does not tell whether any row was linked. With
// nothing to link, or with a huge file attached, the server is not called.
TDAOFactory* TVinculoParticipanteServidor::VincularParticipante(TDAOFactory* prDao, TStringList* prSlPart,
                                                                 TInconsistencias_KVT* prInc) {
  using namespace classesyk_vinculo;
  if (!prDao || prDao->GetHugeFileForTpIntegracao() || !prSlPart || prSlPart->Count() == 0 || prDao->RecordCount() == 0)
    return prDao;
  std::vector<std::pair<std::string, std::string>> wPares;
  for (int i = 0; i < prSlPart->Count(); ++i) {
    auto* r = dynamic_cast<TLayoutKVTVinculoPart*>(prSlPart->Objects(i));
    if (!r) continue;
    // The nickname is sent only when there is no CNPJ; an entry with neither stays out of the
    // request.
    if (!r->FCNPJTer.empty())
      wPares.emplace_back("CNPJ", r->FCNPJTer);
    else if (!r->FApelidoTer.empty())
      wPares.emplace_back("ApelidoTer", r->FApelidoTer);
  }
  const std::string wRequisicao = TYKMetodosClient::MontaPedidoVincPart(wPares);
  if (wRequisicao.empty()) return prDao;

  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prDao->Conexao());
  TGuardaLigacaoMestre wLigacao(*prDao);
  for (const auto& p : TYKMetodosClient::LeRespostaVincPart(wCliente->GetObjetoVincPart(wRequisicao))) {
    const std::string& wCod = p.CodTer;
    const std::string& wNome = p.NomeTer;
    const std::string& wCNPJ = p.CGCTer;
    const std::string& wApelido = p.ApelidoTer;
    const bool wTemCNPJ = p.TemCGCTer, wTemApelido = p.TemApelidoTer;
    bool wTemCidade = p.TemCodCid;
    const std::string& wTextoCidade = p.CodCid;
    int wCodTer = 0;
    // A reply without a numeric participant code is skipped whole, including its name in the
    // messages.
    if (!Inteiro(wCod, wCodTer)) continue;
    int wCidade = 0;
    // A city text that is not a number counts as no city; the participant's code and name are
    // still written.
    wTemCidade = wTemCidade && Inteiro(wTextoCidade, wCidade);
    // Messages may carry the mark *NOMEPART(cnpj) in place of a name; it is replaced even if no
    // row has this CNPJ.
    if (prInc && wTemCNPJ && !wCNPJ.empty()) prInc->SubstituiTextoMensagens("*NOMEPART(" + wCNPJ + ")", wNome);
    // An empty nickname or CNPJ would match every row that has none.
    if (wTemApelido && !wApelido.empty())
      PreencheLinhas(*prDao, "BDAPELIDOTER", wApelido, wCodTer, wNome, wTemCidade, wCidade);
    if (wTemCNPJ && !wCNPJ.empty()) PreencheLinhas(*prDao, "BDCNPJ", wCNPJ, wCodTer, wNome, wTemCidade, wCidade);
  }
  return prDao;
}

// ---- municipal ISS layout of a city ----------------------------------------------------------

int TVinculoCidadeISS::GetTipoVinculo(int prValor) {
  // Lets 1 to 26, 60 and 61 through and turns the rest into 0, which the callers also return when
  // no row is found: 26 stays 26, 27 becomes 0.
  return (prValor >= 1 && prValor <= 26) || prValor == 60 || prValor == 61 ? prValor : 0;
}

// prTipoInt 1 reads the column BDCODTIPOISSEXP and any other value reads BDCODTIPOISS. The query
// object has no owner, so the unique_ptr is what frees it.
int TVinculoCidadeISS::GetVinculo(TComponent* /*prOwner*/, int prCidade, int prReferencia, int prTipoInt) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->CommandText("select BDCODTIPOISS,BDCODTIPOISSEXP from OKA_SP_CONSULTA_VINCULOISS (" + std::to_string(prCidade) +
                        "," + std::to_string(prReferencia) + ")",
                    eaOpen);
  if (wSQL->RecordCount() == 0) return 0;
  wSQL->First();
  return GetTipoVinculo(wSQL->FieldByName(prTipoInt == 1 ? "BDCODTIPOISSEXP" : "BDCODTIPOISS").AsInteger());
}

// The inner select finds the company's city, and of that city's links, newest first, "first 1"
// keeps one. The joins are outer, so a missing description does not lose the link. A prReferencia
// of zero or less sets no upper limit.
std::string TVinculoCidadeISS::GetSQLVinculoDaCidadeEmpresa(int prEmpresa, int prReferencia) {
  const std::string wEmpresa = std::to_string(prEmpresa);
  std::string w =
      "select first 1 ref.BDCODEMP, c.bdcodtipoiss,c.BDCODTIPOISSEXP, di.BDDESTIPOISS, c.bdrefvinciss, c.bdimpvararq, "
      "cid.BDCODCID, cid.BDNOMCID, uf.BDSIGLAUF, ref.BDREFEMP, cid.BDCODIBGE "
      "from  OKA_BASE_TVINCULOISS c "
      "LEFT OUTER JOIN OKA_BASE_TTIPOISS di on (c.BDCODTIPOISS = di.BDCODTIPOISS) "
      "LEFT OUTER JOIN TCIDADE cid ON (cid.BDCODCID = c.BDCODCID) "
      "LEFT OUTER JOIN TUF uf ON (uf.BDCODUF = cid.BDCODUF) "
      "LEFT OUTER JOIN VW_TEMPRESAS_REF ref on (ref.BDCODEMP = " + wEmpresa + ") "
      "where c.bdcodcid = ( SELECT BDCODCID FROM VW_TEMPRESAS_REF "
      "                      WHERE BDCODEMP = " + wEmpresa + " ) ";
  if (prReferencia > 0) w += "and C.BDREFVINCISS <= " + std::to_string(prReferencia);
  w += "order by bdrefvinciss desc ";
  return w;
}

// Starts from the company where GetVinculo starts from the city. Zero stands both for no link and
// for a type that GetTipoVinculo does not accept.
int TVinculoCidadeISS::GetVinculoDaCidadeEmpresa(TComponent* /*prOwner*/, int prEmpresa, int prReferencia,
                                                 int prTipoInt) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetCompentencia(prReferencia);
  wSQL->CommandText(GetSQLVinculoDaCidadeEmpresa(prEmpresa, prReferencia), eaOpen);
  if (wSQL->RecordCount() == 0) return 0;
  wSQL->First();
  return GetTipoVinculo(wSQL->FieldByName(prTipoInt == 1 ? "BDCODTIPOISSEXP" : "BDCODTIPOISS").AsInteger());
}

}  // namespace escrita

// ---- Screen, filter and resource utilities -------------------------------------------------------

namespace escrita {

bool TExlusaoDetalhe::GetPodeExcluirDetalhe(TComponent* prOwner, TDAOFactory* prDaoDetalhe) {
  if (!prDaoDetalhe) return true;
  TField& wEmp = prDaoDetalhe->FieldByName("BDCODEMP");
  TField& wChave = prDaoDetalhe->FieldByName("BDCHAVE");
  // With either value null there is no key to count by, so the deletion is allowed.
  if (wEmp.IsNull() || wChave.IsNull()) return true;
  bool wUnica = false;
  // Rows of an import are counted in the data set itself, whatever their key, so it should hold
  // the details of one entry only.
  if (prDaoDetalhe->GetTypePost() == tpIntegracao || prDaoDetalhe->FIsMemoryIntegracao) {
    wUnica = prDaoDetalhe->RecordCount() == 1;
  } else {
    std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(prOwner));
    wSQL->SetConexao(&prDaoDetalhe->Conexao());
    // Two rows are enough to tell a single detail from several, so no more are read. Finding none
    // also allows the deletion.
    wSQL->CommandText("select first 2 bdchave from " + prDaoDetalhe->GetTableNamePhysicist() +
                      " where bdcodemp = " + std::to_string(wEmp.AsInteger()) +
                      " and bdchave = " + std::to_string(wChave.AsInteger()));
    wUnica = wSQL->RecordCount() == 1;
  }
  if (!wUnica) return true;
  DlgWarOk("É necessário pelo menos uma ordem das varias ^CFOPs, não pode ser excluído!");
  return false;
}

// ---- Status footer ----------------------------------------------------------------------------

TRodapeStatusLanc::TRodapeStatusLanc(TForm* prForm, TDAOFactory* prDao, TStatusBar* prCadastro,
                                     TWinControl* prStatusLan, TImage* prImStatusLan)
    : FForm(prForm), FDao(prDao), FCadastro(prCadastro), FStatusLan(prStatusLan), FImStatusLan(prImStatusLan) {
  FCadastro->AddPanel();
  // As a child of the bar, the status control is positioned relative to it, which SetFormPaint
  // relies on when it moves the control.
  FStatusLan->SetParent(FCadastro);
  FStatusLan->SetBounds(FForm->Width() - 260, 3, 16, 16);
  FImStatusLan->SetTransparent(true);
  FImStatusLan->SetAutoSize(true);
  FOKA_BASE_STATUSLANCMGR.reset(TDAOFactory::Create(nullptr, "dmYKConsulta", "tbOKA_BASE_STATUSLANC",
                                                    "OKA_BASE_STATUSLANC", 0, tpTable, ""));
  FOKA_BASE_STATUSLANCMGR->CommandText("select * from OKA_BASE_STATUSLANC");
}

TRodapeStatusLanc::~TRodapeStatusLanc() = default;

// Besides returning the text, leaves the status table on the row of the code, where SetFormPaint
// reads the icon. Code 0 or an unknown code gives an empty text and hides the status control.
std::string TRodapeStatusLanc::GetDescricaoStatus(int prCodigo) {
  std::string w;
  if (prCodigo != 0) {
    TDAOFactory& R = *FOKA_BASE_STATUSLANCMGR;
    // Saves the search when the table is already on the wanted row, as when the same entry is
    // painted again.
    const bool wNaLinha = R.RecordCount() > 0 && R.FieldByName("BDCODSTATUSLAN").AsInteger() == prCodigo;
    if (wNaLinha || R.SearchKey("BDCODSTATUSLAN", {Variant(prCodigo)})) w = R.FieldByName("BDDESSTATUS").AsString();
  }
  FStatusLan->SetVisible(!w.empty());
  return w;
}

void TRodapeStatusLanc::SetFormPaint() {
  auto& P = FCadastro->Panels();
  while (P.size() < 2) FCadastro->AddPanel();
  P[1].Width = 120;
  P[0].Width -= P[1].Width;
  const int wCodigo = FDao->RecordCount() > 0 ? FDao->FieldByName("BDCODSTATUSLAN").AsInteger() : 0;
  // The leading blanks leave room for the status control, placed over the start of this panel. The
  // call must come before the switch below, which depends on the row it makes current.
  P[1].Text = "       " + GetDescricaoStatus(wCodigo);
  FStatusLan->SetLeft(P[0].Width + 3);
  if (FOKA_BASE_STATUSLANCMGR->RecordCount() == 0) return;
  // Codes 1 to 3 have an image; another code leaves the one loaded before.
  switch (FOKA_BASE_STATUSLANCMGR->FieldByName("BDCODSTATUSLAN").AsInteger()) {
    case 1: FImStatusLan->LoadFromResourceName("iConferido"); break;
    case 2: FImStatusLan->LoadFromResourceName("iNaoConferido"); break;
    case 3: FImStatusLan->LoadFromResourceName("iPendente"); break;
    default: break;
  }
}

// ---- Models of book terms ----------------------------------------------------------------------

void TTermosHelper::PreencheComboBoxModelo(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox) {
  if (!prComboBox) return;
  prComboBox->SetEnabled(true);
  prComboBox->Clear();
  auto wAdd = [&](const char* t) { prComboBox->AddItem(t, nullptr); };
  // GetModelo reads the choice by position, so the items must keep the order of its lists: for
  // ttSaidas, index 1 is P2/A in both.
  switch (prTipoTermos) {
    case ttEntradas: wAdd("P1 (com IPI destacado)"); wAdd("P1/A (sem IPI destacado)"); break;
    case ttSaidas: wAdd("P2 (com IPI destacado)"); wAdd("P2/A (sem IPI destacado)"); break;
    case ttServicos: wAdd("Demonstrativo diário"); wAdd("Demonstrativo de lancamentos"); break;
    case ttApuracao_ICMS:
      for (std::string_view e : ListaEstadosICMS) prComboBox->AddItem(std::string(e), nullptr);
      break;
    case ttApuracao_IPI:
    case ttInventario: prComboBox->SetEnabled(false); break;
  }
  prComboBox->SetItemIndex(0);
}

namespace classesyk {
// The test lets the same combo be filled again without doubling an item, which would shift the
// positions GetModelo uses.
void AcrescentaSeAusente(TComboBox* prComboBox, const std::string& prTexto) {
  if (prComboBox && prComboBox->Items()->IndexOf(prTexto) < 0) prComboBox->AddItem(prTexto, nullptr);
}
}  // namespace classesyk

// Expects the two service items of PreencheComboBoxModelo to be there, so that these three get
// indexes 2, 3 and 4, read by GetModelo as MODELO 51, 53 and 02.
void TTermosHelper::PreencheComboBoxModelo_ServicoSP(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox) {
  if (prTipoTermos != ttServicos) return;
  for (const char* t : {"Modelo 51/56 - São Paulo", "Modelo 53 - São Paulo - empreiteiras",
                        "Modelo 02 - São Paulo - Valinhos"})
    classesyk::AcrescentaSeAusente(prComboBox, t);
}

// Has to follow PreencheComboBoxModelo_ServicoSP, so that the item gets index 5. Added right after
// the two basic items it would get index 2, which GetModelo reads as MODELO 51.
void TTermosHelper::PreencheComboBoxModelo_ServicoSC(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox) {
  if (prTipoTermos == ttServicos) classesyk::AcrescentaSeAusente(prComboBox, "Modelo ISS - Florianópolis");
}

std::string TTermosHelper::GetModelo(TTipoTermosCombo prTipoTermos, TComboBox* prComboBox) {
  const int i = prComboBox ? prComboBox->ItemIndex() : -1;
  auto wDe = [i](std::initializer_list<const char*> prLista) -> std::string {
    // A null combo, no selection and an index beyond the list all end here with an empty text.
    if (i < 0 || i >= static_cast<int>(prLista.size())) return std::string();
    return *(prLista.begin() + i);
  };
  switch (prTipoTermos) {
    case ttEntradas: return wDe({"MODELO P1", "MODELO P1/A"});
    case ttSaidas: return wDe({"MODELO P2", "MODELO P2/A"});
    case ttServicos:
      return wDe({"MODELO 1", "MODELO 2", "MODELO 51", "MODELO 53", "MODELO 02", "MODELO ISS Florianópolis"});
    // From here on the model is fixed and the combo is not consulted, not even for the state
    // chosen under ttApuracao_ICMS.
    case ttApuracao_IPI: return "MODELO 08";
    case ttApuracao_ICMS: return "MODELO P9";
    case ttInventario: return "Modelo P7";
  }
  return std::string();
}

void TControleBotaoImpProdutoUmAUm::SetDownButton(TToolButton* prBt) {
  if (!prBt || !prBt->Down()) return;
  // Any answer other than yes releases the button again.
  if (MessageDlgKVT("Esta opção é temporária para um grande volume de ~PRODUTOS e poderá tornar a importação "
                    "lenta!\r\rDeseja continuar?",
                    mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
    prBt->SetDown(false);
}

// ---- Objects of a screen ------------------------------------------------------------------------

bool TCarregaInformacoesTela::GetPreencheEditsTela(const std::vector<TObject*>& prListaObj) {
  // Only the first object is examined; a group query further down the list does not count.
  return !prListaObj.empty() && dynamic_cast<TConsultaGrupoDAO*>(prListaObj.front()) != nullptr;
}

bool TCarregaInformacoesTela::GetIsAuditorFiscal(const std::vector<TObject*>& prListaObj) {
  if (!GetPreencheEditsTela(prListaObj)) return false;
  // The static_cast relies on the dynamic_cast already made by GetPreencheEditsTela, so that test
  // has to stay before it.
  auto* D = static_cast<TConsultaGrupoDAO*>(prListaObj.front());
  TField* f = D->RecordCount() > 0 ? D->FindField("BDAUD") : nullptr;
  return f && UpperCase(f->AsString()) == "FISCAL";
}

// The walk starts at prForm itself, so a form of the wanted class is found without having an
// owner. Letter case is ignored, and a null prForm gives false.
bool TExisteOwner::GetExisteOwner(const TComponent* prForm, std::string_view prFormProcuradoClassName) {
  for (const TComponent* w = prForm; w; w = w->Owner())
    if (SameText(w->ClassName(), prFormProcuradoClassName)) return true;
  return false;
}

// Splits at the dots and then each piece at its equals signs: A=1.B=2 gives {A, 1} and {B, 2}.
// Empty pieces are kept, so an empty text gives one item with one empty part. Values must not
// contain a dot: V=1.5 gives {V, 1} and {5}.
std::vector<std::vector<std::string>> TCarregaInformacoesTela::GetSplitDadosDoBanco(std::string_view prChaveCad) {
  std::vector<std::vector<std::string>> w;
  auto wParte = [](std::string_view prTexto, char prSep) {
    std::vector<std::string> r;
    size_t i = 0;
    while (true) {
      size_t p = prTexto.find(prSep, i);
      r.emplace_back(prTexto.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i));
      if (p == std::string_view::npos) break;
      i = p + 1;
    }
    return r;
  };
  for (const auto& wItem : wParte(prChaveCad, '.')) w.push_back(wParte(wItem, '='));
  return w;
}

void TSqlUtils::getCondicaoReferencia(TComponent*, int prMes, int prAno, std::string& prWhere,
                                      std::string& prMsgFiltro) {
  // Without a year both texts stay untouched, even when a month is given.
  if (prAno <= 0) return;
  const std::string wAno = std::to_string(prAno);
  // prWhere has to be empty or already contain WHERE, since a bare condition would meet the
  // parenthesis without an "and". Empty, with month 3 of 2024, it becomes " where (bdreflan =
  // 202403) ".
  if (ContainsText(prWhere, "WHERE"))
    prWhere += " and ";
  else
    prWhere = " where " + prWhere;
  prWhere += "(";
  if (prMes > 0) {
    prWhere += "bdreflan = " + wAno + (prMes < 10 ? "0" : "") + std::to_string(prMes);
  } else {
    // A whole year is the range of its months, 202401 to 202412 for 2024.
    prWhere += "(bdreflan >= " + wAno + "01) and (bdreflan <= " + wAno + "12)";
  }
  prWhere += ") ";
  if (!prMsgFiltro.empty()) prMsgFiltro += " - ";
  if (prMes > 0)
    prMsgFiltro += FormatDateTime("mmmm", EncodeDate(prAno, prMes, 1)) + " de " + wAno;
  else
    prMsgFiltro += "Ano: " + wAno;
}

bool TValidaCFOP::IsCFOPRetornoMercadoria(std::string_view prCODNAT) {
  // Signs are dropped and the first four digits decide: 2.910 gives 2910 and is accepted, 1.910 is
  // refused.
  const std::string wCodigo = SoNumeros(prCODNAT);
  if (Trim(prCODNAT).empty() || wCodigo.empty()) return false;
  const int wCFOP = StrToIntDef(Copy(wCodigo, 1, 4), 0);
  return wCFOP >= 2910 && wCFOP <= 2919;
}

TRecursos_YK::TRecursos_YK(std::string prNome) : FDllName(std::move(prNome)) {
  FDllPath = (std::filesystem::path(TAmbiente::GetPastaPrograma()) / "Dll").string();
}

std::string TRecursos_YK::GetArquivo() const {
  std::error_code ec;
  const auto w = std::filesystem::path(FDllPath) / FDllName;
  // The error_code form gives false instead of throwing when the path cannot be examined, so the
  // caller sees the same empty text as for an absent file.
  return std::filesystem::is_regular_file(w, ec) ? w.string() : std::string();
}

TDllImages_YK& TDllImages_YK::DLLImagens() {
  // Built at the first call and shared by the later ones.
  static TDllImages_YK w;
  return w;
}

TDllReport_YK& TDllReport_YK::DllReport() {
  static TDllReport_YK w;
  return w;
}

// Calls DllReport while globals are being initialized, so the report object is built then and not
// at its first use. Its constructor therefore cannot count on globals of other source files being
// ready.
TDllReport_YK& FLoadDll_YKReport = TDllReport_YK::DllReport();

namespace classesyk_confsn {
std::string BaseDoAnexo(std::string_view prAnexo, const char* const (&prBases)[5]) {
  // Only the first character counts, and '2' to '6' select entries 0 to 4: '3' gives index 1,
  // which is "11" in the retention table. The range test must precede the subtraction, or the
  // index could fall outside the table.
  if (prAnexo.empty() || prAnexo[0] < '2' || prAnexo[0] > '6') return std::string();
  return prBases[prAnexo[0] - '2'];
}
}  // namespace classesyk_confsn

std::string TConfSN::GetBaseRetencaoAnexoSN(std::string_view prAnexo) {
  static const char* const cBases[5] = {"24", "11", "14", "17", "27"};
  return classesyk_confsn::BaseDoAnexo(prAnexo, cBases);
}

std::string TConfSN::GetBaseMunAnexoSN(std::string_view prAnexo) {
  // The entry for '2' is empty, so its result cannot be told from that of an annex outside the
  // table.
  static const char* const cBases[5] = {"", "9", "12", "15", "25"};
  return classesyk_confsn::BaseDoAnexo(prAnexo, cBases);
}

// ---- TFormulasNatDemDocOnline ----------------------------------------------------------------

namespace {
// The letter of a payment condition; '\0' for a condition that has none.
char uClassesYK_LetraCondicao(int prCondPgto) {
  switch (prCondPgto) {
    case 0: return 'V';
    case 1: return 'P';
    case 2: return 'O';
    default: return '\0';
  }
}
}  // namespace

// ttoICMS with condition 0 gives NATVICMS. ttoFCPDEST, ttoDIFALDEST and ttoDIFALREM put the letter
// at the end instead: ttoFCPDEST with condition 1 gives FCPDESTP. An unknown type or condition
// gives an empty text.
std::string TFormulasNatDemDocOnline::GetFormulasNatOnline(int prTipoNat, int prCondPgto) {
  const char wLetra = uClassesYK_LetraCondicao(prCondPgto);
  if (wLetra == '\0') return "";
  const std::string L(1, wLetra);
  switch (static_cast<TTipoOnlineNat>(prTipoNat)) {
    case ttoLan: return "NAT" + L + "LAN";
    case ttoICMS: return "NAT" + L + "ICMS";
    case ttoPIS: return "NAT" + L + "PIS";
    case ttoIPI: return "NAT" + L + "IPI";
    case ttoCOFINS: return "NAT" + L + "COFINS";
    case ttoICMSST: return "NAT" + L + "ICMSST";
    case ttoISS: return "NAT" + L + "ISS";
    case ttoDifAliq: return "NAT" + L + "DIF";
    case ttoFCPDEST: return "FCPDEST" + L;
    case ttoDIFALDEST: return "DIFALDEST" + L;
    case ttoDIFALREM: return "DIFALREM" + L;
    case ttoDESCNAT: return "NAT" + L + "DESC";
    case ttoICMSFCPST: return "NAT" + L + "ICMSFCPST";
    case ttoCREDPRESUMIDO: return "NAT" + L + "CREDPRESUMIDO";
    case ttoAntecipacao: return "NAT" + L + "ANTEC";
    case ttoVLRICMSCONC: return "NAT" + L + "ICMSCONC";
    case ttoICMSFCPOP: return "NAT" + L + "ICMSFCPOP";
    case ttoIVAMVA: return "NAT" + L + "IVAMVA";
    default: return "";
  }
}

std::string TFormulasNatDemDocOnline::GetFormulasDemDocOnline(int prTipoOnline, int prCondPgto, int prIND_OPER) {
  const char wLetra = uClassesYK_LetraCondicao(prCondPgto);
  if (wLetra == '\0') return "";
  std::string wValor;
  switch (prTipoOnline) {
    case ctloDemDocOperacao: wValor = "OPE"; break;
    case ctloDemDocPis: wValor = "PIS"; break;
    case ctloDemDocCofins: wValor = "COF"; break;
    default: return "";
  }
  // prIND_OPER 1 gives AQUI and any other value REC: condition 0, operation 1 and ctloDemDocPis
  // give DEMDOCVOPAQUIPIS.
  return std::string("DEMDOC") + wLetra + "OP" + (prIND_OPER == 1 ? "AQUI" : "REC") + wValor;
}

// ---- TCarregaPlanoOnlineRef ------------------------------------------------------------------

TCarregaPlanoOnlineRef::TCarregaPlanoOnlineRef(TComponent* prOwner) : TComponent(prOwner) {
  FDaoListaPlanosRef = TSQLMGR::CreateMgr(this);
}

TCarregaPlanoOnlineRef::~TCarregaPlanoOnlineRef() = default;  // the SQL manager is owned

void TCarregaPlanoOnlineRef::CarregaRegistro(TEdit_Codigo_Search_KVT* prCODEMP, TEdit_Date_Padrao_KVT* prRefIni,
                                             TEdit_Date_Padrao_KVT* prRefFim) {
  const int wRefIni = prRefIni->GetData_AnoMesBD();
  const int wRefFim = prRefFim->GetData_AnoMesBD();
  const int wEmpresa = prCODEMP->GetCodigo();
  // On a repeat the edit is not written either, so a different edit passed with the same values
  // would not receive the plan codes.
  if (wRefIni == FRefIni && wRefFim == FRefFim && wEmpresa == FCODEMP) return;
  // The company goes in as an integer (never the edit's text).
  TTextoSQL w("select first 1 * from SP_LISTAR_PLANOS_POR_REF(");
  w << wEmpresa << ", " << wRefIni << ", " << wRefFim << ")";
  FDaoListaPlanosRef->CommandText(w.Texto());
  const bool wAchou = !FDaoListaPlanosRef->IsEmpty();
  // Without a row the fields, and below them the edit, go to zero instead of keeping the previous
  // company's plans. FCODEMP becomes 0 as well, so the next call for a nonzero company queries
  // again.
  FCODEMP = wAchou ? FDaoListaPlanosRef->FN("BDCODEMP").AsInteger() : 0;
  FCODPLANOONLINE = wAchou ? FDaoListaPlanosRef->FN("BDCODPLANOONLINE").AsInteger() : 0;
  FCODHIST = wAchou ? FDaoListaPlanosRef->FN("BDCODHIST").AsInteger() : 0;
  FCODPLAPADRAO = wAchou ? FDaoListaPlanosRef->FN("BDCODPLAPADRAO").AsInteger() : 0;
  FREFEMP = wAchou ? FDaoListaPlanosRef->FN("BDREFEMP").AsInteger() : 0;
  // The period is remembered only after the query, so one that throws is tried again at the next
  // call.
  FRefIni = wRefIni;
  FRefFim = wRefFim;
  prCODEMP->SetCodigoPlanoOnline(FCODPLANOONLINE);
  prCODEMP->SetCodigoPlanoContas(FCODPLAPADRAO);
  prCODEMP->SetCodigoPlanoHistoricos(FCODHIST);
}

}  // namespace escrita
