#include "core/uClasses_YK.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

namespace {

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
  const std::string_view wMascara = prMascara.substr(0, prMascara.find(';'));
  std::string wResult;
  wResult.reserve(wMascara.size() + prTexto.size());
  size_t wPos = 0;
  for (char wChar : wMascara) {
    if (!IsPosicaoDaMascara(wChar)) {
      wResult += wChar;
    } else if (wPos < prTexto.size()) {
      const size_t wInicio = wPos;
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
  const int wTamanho = static_cast<int>(prSlot.size());
  const std::string wParte = UpperCase(Copy(Trim(prParte), 1, wTamanho));
  if (wParte == UpperCase(prSlot)) return true;
  return PadLeft(wParte, wTamanho, '0') == prSlot;
}

struct TCodigoUF {
  std::string_view Sigla;
  std::string_view Codigo;
};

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
  InicializaVariaveis();
  FTamanhoNumDoc = 9;
}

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
  if (Length(prValue) == 3)
    FRefEmis = Copy(prValue, 1, 2) + "0" + Copy(prValue, 3, 1);
  else
    FRefEmis = prValue;
}

void TChaveNFE::SetCNPJ(std::string_view prValue) { FCNPJ = Trim(prValue); }

void TChaveNFE::SetModelo(std::string_view prValue) { FModelo = PadLeft(Trim(prValue), 2, '0'); }

void TChaveNFE::SetSerie(std::string_view prValue) { FSerie = PadLeft(SoNumeros(Trim(prValue)), 3, '0'); }

void TChaveNFE::SetNumDoc(std::string_view prValue) { FNumDoc = PadLeft(Trim(prValue), FTamanhoNumDoc, '0'); }

std::string TChaveNFE::GetPrefixoChaveNFe() const {
  return Copy(Trim(GetCodificacaoUFNFe(FSiglaUF)), 1, 2) + Copy(Trim(FRefEmis), 1, 4) + Copy(Trim(FCNPJ), 1, 14) +
         Copy(Trim(FModelo), 1, 2) + Copy(Trim(FSerie), 1, 3) + Copy(Trim(FNumDoc), 1, 9);
}

std::string TChaveNFE::GetCodificacaoUFNFe(std::string_view prSiglaUF) {
  for (const TCodigoUF& wUF : cCodigosUF)
    if (wUF.Sigla == prSiglaUF) return std::string(wUF.Codigo);
  return std::string();
}

std::string TChaveNFE::GetMask(std::string_view prNumeroNFE) {
  const std::string wChave = TiraTodosSinais(prNumeroNFE);
  if (wChave.empty()) return std::string(prNumeroNFE);
  return FormataMascara(cMascara, wChave);
}

bool TChaveNFE::ValidarChaveNFE(std::string_view prChaveNFe) {
  const std::string wChave = TiraTodosSinais(prChaveNFe);
  if (wChave.size() != static_cast<size_t>(cTamanhoChave)) return false;
  for (char wChar : wChave)
    if (!IsAsciiAlnum(static_cast<unsigned char>(wChar))) return false;

  // Weights 2 to 9 from position 43 leftwards; a letter counts its code minus that of '0'.
  int wSoma = 0;
  for (int wPosicao = 1; wPosicao < cTamanhoChave; ++wPosicao) {
    const int wPeso = 2 + (cTamanhoChave - 1 - wPosicao) % 8;
    wSoma += (static_cast<unsigned char>(wChave[wPosicao - 1]) - '0') * wPeso;
  }
  if (wSoma == 0) return false;

  const int wResto = wSoma % 11;
  const int wDigito = wResto < 2 ? 0 : 11 - wResto;
  const char wUltimo = wChave[cTamanhoChave - 1];
  return wUltimo >= '0' && wUltimo <= '9' && wUltimo - '0' == wDigito;
}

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

std::string TStringListChavesNFEOutrasInfo::GetChaveLista(const TDadosChavesNFEOutrasInfo& prDados) {
  return prDados.GetChaveNFE() + "." + IntToStr(prDados.GetCodEmp()) + "." + IntToStr(prDados.GetChave());
}

bool TStringListChavesNFEOutrasInfo::AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>& prDados) {
  if (!prDados) return false;
  const std::string wChave = TiraTodosSinais(prDados->GetChaveNFE());
  if (wChave.empty() || !TChaveNFE::ValidarChaveNFE(wChave)) return false;

  const std::string wLista = GetChaveLista(*prDados);
  if (IndexOf(wLista) >= 0) return false;

  AddObject(wLista, prDados.get());
  prDados.release();  // owned by the list from here on
  return true;
}

bool TStringListChavesNFEOutrasInfo::AddDados(std::unique_ptr<TDadosChavesNFEOutrasInfo>&& prDados) {
  std::unique_ptr<TDadosChavesNFEOutrasInfo> wDados = std::move(prDados);
  return AddDados(wDados);
}

TDadosChavesNFEOutrasInfo* TStringListChavesNFEOutrasInfo::Dados(int prIndex) const {
  return dynamic_cast<TDadosChavesNFEOutrasInfo*>(Objects(prIndex));
}

std::vector<int> TStringListChavesNFEOutrasInfo::ToIntegerArray() const {
  std::vector<int> wResult;
  for (int i = 0; i < Count(); ++i) {
    int wValor = 0;
    if (TryStrToInt(Strings(i), wValor)) wResult.push_back(wValor);
  }
  return wResult;
}

void TStringListChavesNFEOutrasInfo::RemoverStrings(const TStrings& prSL) {
  for (int i = Count() - 1; i >= 0; --i)
    if (prSL.IndexOf(Strings(i)) >= 0) Delete(i);
}

// ---- participants of imported rows named by the application server --------------------------

namespace classesyk_vinculo {

std::string Membro(const nlohmann::ordered_json& prObjeto, const char* prNome, bool& prTem) {
  auto it = prObjeto.find(prNome);
  prTem = it != prObjeto.end() && !it->is_null();
  if (!prTem) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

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
  while (!prDao.Eof() && prDao.FieldByName(prCampo).AsString() == prValor) {
    prDao.Edit();
    prDao.FieldByName("BDCODTER").SetAsInteger(prCodTer);
    prDao.FieldByName("BDNOMETER").SetAsString(prNome);
    if (wCidade && prTemCidade && (wCidade->IsNull() || wCidade->AsInteger() == 0)) wCidade->SetAsInteger(prCidade);
    prDao.Post();
    prDao.Next();
  }
}

// Keeps the master link of a data-access object aside and puts it back at the end of the scope.
class TGuardaLigacaoMestre {
public:
  explicit TGuardaLigacaoMestre(TDAOFactory& prDao)
      : FDao(prDao), FPai(prDao.GetParent()), FMestre(prDao.GetMasterFields()), FIndice(prDao.GetIndexFieldNamesProperty()) {
    if (FPai) FPai->RemoveAggregateDAO(&FDao);
    FDao.SetMasterFields("");
    FDao.SetIndexFieldNamesProperty("");
  }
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

TDAOFactory* TVinculoParticipanteServidor::VincularParticipante(TDAOFactory* prDao, TStringList* prSlPart,
                                                                 TInconsistencias_KVT* prInc) {
  using namespace classesyk_vinculo;
  if (!prDao || prDao->GetHugeFileForTpIntegracao() || !prSlPart || prSlPart->Count() == 0 || prDao->RecordCount() == 0)
    return prDao;
  // One object whose pairs may repeat a name: written by hand, each text escaped as JSON.
  std::string wRequisicao;
  for (int i = 0; i < prSlPart->Count(); ++i) {
    auto* r = dynamic_cast<TLayoutKVTVinculoPart*>(prSlPart->Objects(i));
    if (!r) continue;
    std::string wPar;
    if (!r->FCNPJTer.empty()) {
      wPar = "\"CNPJ\":" + nlohmann::json(r->FCNPJTer).dump();
    } else if (!r->FApelidoTer.empty()) {
      wPar = "\"ApelidoTer\":" + nlohmann::json(r->FApelidoTer).dump();
    } else {
      continue;
    }
    wRequisicao += (wRequisicao.empty() ? "" : ",") + wPar;
  }
  if (wRequisicao.empty()) return prDao;
  wRequisicao = "{" + wRequisicao + "}";

  auto wCliente = TDataSnapUtil::CriaMetodosClient<TYKMetodosClient>(&prDao->Conexao());
  TGuardaLigacaoMestre wLigacao(*prDao);
  nlohmann::ordered_json wResposta;
  try {
    wResposta = nlohmann::ordered_json::parse(wCliente->GetObjetoVincPart(wRequisicao));
  } catch (const nlohmann::json::exception& e) {
    throw Exception(std::string("Resposta inválida do servidor ao vincular os participantes: ") + e.what());
  }
  if (!wResposta.is_object()) throw Exception("Resposta inválida do servidor ao vincular os participantes.");
  for (const auto& [wChave, o] : wResposta.items()) {
    if (!o.is_object()) continue;
    bool wTemCod = false, wTemNome = false, wTemCNPJ = false, wTemApelido = false, wTemCidade = false;
    const std::string wCod = Membro(o, "CODTER", wTemCod);
    const std::string wNome = Membro(o, "NOMETER", wTemNome);
    const std::string wCNPJ = Membro(o, "CGCTER", wTemCNPJ);
    const std::string wApelido = Membro(o, "APELIDOTER", wTemApelido);
    const std::string wTextoCidade = Membro(o, "CODCID", wTemCidade);
    int wCodTer = 0;
    if (!Inteiro(wCod, wCodTer)) continue;
    int wCidade = 0;
    wTemCidade = wTemCidade && Inteiro(wTextoCidade, wCidade);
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
  return (prValor >= 1 && prValor <= 26) || prValor == 60 || prValor == 61 ? prValor : 0;
}

int TVinculoCidadeISS::GetVinculo(TComponent* /*prOwner*/, int prCidade, int prReferencia, int prTipoInt) {
  std::unique_ptr<TSQLMGR> wSQL(TSQLMGR::CreateMgr(nullptr));
  wSQL->CommandText("select BDCODTIPOISS,BDCODTIPOISSEXP from OKA_SP_CONSULTA_VINCULOISS (" + std::to_string(prCidade) +
                        "," + std::to_string(prReferencia) + ")",
                    eaOpen);
  if (wSQL->RecordCount() == 0) return 0;
  wSQL->First();
  return GetTipoVinculo(wSQL->FieldByName(prTipoInt == 1 ? "BDCODTIPOISSEXP" : "BDCODTIPOISS").AsInteger());
}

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
