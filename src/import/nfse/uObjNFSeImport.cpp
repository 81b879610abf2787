#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/Numeric_KVT.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_ {

constexpr const char* cNomes[cQtdNFSeProvedores] = {
    "tnfse_Desconhecido", "tNFSe_SimpleSystem", "tnfse_Nacional", "tnfse_Publica", "tnfse_4RSistemas",
    "tnfse_AgiliBLUE", "tnfse_Agill", "tnfse_Araxa", "tnfse_ESiat", "tnfse_ARISS", "tnfse_AssessorPublico",
    "tnfse_Atibaia", "tnfse_Awatar", "tnfse_Barueri", "tnfse_Bauhaus", "tnfse_BelemPA", "tnfse_Bauru_XMLX",
    "tnfse_Blumenau", "tnfse_CamboriuSC", "tnfse_Cecam", "tnfse_Conam", "tnfse_DEISS", "tnfse_DSFNET",
    "tnfse_EGOVERNE", "tnfse_eISS_Consist", "tnfse_eISSCebiInfo", "tnfse_EL", "tnfse_ENota", "tnfse_Equiplano",
    "tnfse_eTax", "tnfse_FintelISS", "tnfse_Fisco", "tnfse_Fly_Betha", "tnfse_GeisWeb", "tnfse_Ginfes",
    "tnfse_GovDigital", "tnfse_Indaiatuba", "tnfse_Infisc", "tnfse_IPM", "tnfse_ISSFloripa", "tnfse_JanelaUnica",
    "tnfse_SaoPaulo", "tnfse_JaraguaDoSul", "tnfse_Joinville", "tnfse_KeepInformatica", "tnfse_Londrina",
    "tnfse_SIGISS", "tnfse_SIGISSWEB_GLC", "tnfse_METROPOLISWEB", "tnfse_NFSeBrasil", "tnfse_NFSeGiap",
    "tnfse_NotaControl", "tnfse_PADRAOSPED", "tnfse_Prescon", "tnfse_Prime", "tnfse_QualitySistemas",
    "tnfse_SaltoSP", "tnfse_SaoJoaoDeMeritiRJ", "tnfse_SeteLagoas", "tnfse_Siap", "tnfse_Siappa", "tnfse_Simpliss",
    "tnfse_Sintese", "tnfse_SMART4SIS", "tnfse_SYSISSONLINE", "tnfse_Tecnos", "tnfse_Thema",
    "tnfse_TRIBUTOSMUNICIPAIS", "tnfse_GISSOnline", "tnfse_Lencois_XMLX", "tnfse_PRODEST_XMLX",
    "tnfse_Governa_XMLX", "tnfse_TIPLAN", "tnfse_Abrasf", "tnfse_NFSeNacional", "tnfse_ISSNet", "tnfse_EddyData",
    "tnfse_UneCont", "tnfse_SIGP", "tnfse_Jales"};

// The parser classes created by name, in the order of registration: every parser class a layout
// value, a manager or the identification asks for by name is one of these.
constexpr const char* cClassesObjNFSeImport[cQtdClassesObjNFSeImport] = {
    "TObjNFSeImport_CamboriuSC", "TObjNFSEImport_Abrasf", "TObjNFSEImport_Conam", "TObjNFSeImport_SIGISS",
    "TObjNFSeImport_GeisWeb", "TObjNFSeImport_Cecam", "TObjNFSeImport_eISSCebiInfo", "TObjNFSEImport_Blumenau",
    "TObjNFSEImport_Fly_Betha", "TObjNFSeImport_NotaControl", "TObjNFSeImport_DSFNET", "TObjNFSEImport_Ginfes",
    "TObjNFSeImport_Prescon", "TObjNFSeImport_AgiliBLUE", "TObjNFSeImport_Prime", "TObjNFSEImport_AssessorPublico",
    "TObjNFSeImport_ENota", "TObjNFSeImport_Sintese", "TObjNFSeImport_JanelaUnica", "TObjNFSeImport_QualitySistemas",
    "TObjNFSeImport_Atibaia", "TObjNFSeImport_Agill", "TObjNFSeImport_eTax", "TObjNFSEImport_SMART4SIS",
    "TObjNFSEImport_ISS_eNOTA", "TObjNFSEImport_ISS_EL", "TObjNFSEImport_TRIBUTOSMUNICIPAIS",
    "TObjNFSEImport_METROPOLISWEB", "TObjNFSEImport_PADRAOSPED", "TObjNFSeImport_EL", "TObjNFSeImport_FintelISS",
    "TObjNFSeImport_Equiplano", "TObjNFSEImport_SeteLagoas", "TObjNFSEImport_Tecnos", "TObjNFSEImport_Thema",
    "TObjNFSEImport_IPM", "TObjNFSeImport_SIGISSWEB_GLC", "TObjNFSeImport_Londrina", "TObjNFSEImport_GovDigital",
    "TObjNFSeImport_4RSistemas", "TObjNFSeImport_Awatar", "TObjNFSeImport_Bauhaus", "TObjNFSEImport_Infisc",
    "TObjNFSEImport_NFSeBrasil", "TObjNFSeImport_ISSFloripa", "TObjNFSeImport_NFSeGiap", "TObjNFSeImport_ARISS",
    "TObjNFSeImport_Siap", "TObjNFSEImport_EGOVERNE", "TObjNFSEImport_Simpliss", "TObjNFSeImport_eISS_Consist",
    "TObjNFSEImport_JaraguaDoSul", "TObjNFSEImport_Barueri", "TObjNFSEImport_Indaiatuba", "TObjNFSEImport_BelemPA",
    "TObjNFSEImport_SaoJoaoDeMeritiRJ", "TObjNFSeImport_Siappa", "TObjNFSeImport_SYSISSONLINE",
    "TObjNFSeImport_Araxa", "TObjNFSEImport_iiSEGISS", "TObjNFSeImport_KeepInformatica", "TObjNFSEImport_TIPLAN",
    "TObjNFSEImport_SaoPaulo", "TObjNFSeImport_Joinville", "TObjNFSeImport_DEISS", "TObjNFSeImport_SaltoSP",
    "TObjNFSEImport_GISSOnline", "TObjNFSeImport_Bauru_XMLX", "TObjNFSEImport_Lencois_XMLX", "TObjNFSEImport_Fisco",
    "TObjNFSeImport_PRODEST_XMLX", "TObjNFSeImport_Governa_XMLX", "TObjNFSeImport_Publica", "TObjNFSeImport_Nacional",
    "TObjNFSeImport_SimpleSystem", "TObjNFSeImport_ISSNet", "TObjNFSeImport_ESiat", "TObjNFSeImport_EddyData",
    "TObjNFSeImport_UneCont", "TObjNFSeImport_Jales", "TObjNFSeImport_SIGP",};

// A text that is an integer (sign allowed).
bool Inteiro(const std::string& prTexto, long long& prValor) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return false;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  if (i == w.size()) return false;
  for (size_t j = i; j < w.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(w[j]))) return false;
  try {
    prValor = std::stoll(w);
  } catch (...) {
    return false;
  }
  return true;
}

// "0" or a non-number: false; any other integer: true.
bool InteiroNaoZero(const std::string& prTexto) {
  long long v = 0;
  return Inteiro(prTexto, v) && v != 0;
}

std::mutex& Trava() {
  static std::mutex m;
  return m;
}
TObjNFSeImport_Nacional::TReconhecedor& ReconhecedorNacional() {
  static TObjNFSeImport_Nacional::TReconhecedor r;
  return r;
}

// ---- JSON form

std::string JTexto(const nlohmann::json& j, const char* prNome) {
  auto it = j.find(prNome);
  if (it == j.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_boolean()) return it->get<bool>() ? "True" : "False";
  return it->dump();
}

Currency JValor(const nlohmann::json& j, const char* prNome) {
  auto it = j.find(prNome);
  if (it == j.end() || it->is_null()) return {};
  Currency c;
  if (it->is_number()) return RoundCurrency(Currency(it->get<double>()), 4);
  if (it->is_string() && Currency::TryParse(it->get<std::string>(), c)) return c;
  return {};
}

int JNumero(const nlohmann::json& j, const char* prNome) {
  auto it = j.find(prNome);
  if (it == j.end() || it->is_null()) return 0;
  if (it->is_number()) return it->get<int>();
  long long v = 0;
  return it->is_string() && Inteiro(it->get<std::string>(), v) ? static_cast<int>(v) : 0;
}

bool JFlag(const nlohmann::json& j, const char* prNome) {
  auto it = j.find(prNome);
  if (it == j.end() || it->is_null()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() != 0;
  return it->is_string() && SameText(it->get<std::string>(), "true");
}

std::string Primeiros20(const std::string& s) { return Copy(s, 1, 20); }

void LePessoa(const nlohmann::json& j, TCLIENTES_FORNECEDORES& p) {
  for (const TCampoCLIENTES_FORNECEDORES& c : CamposCLIENTES_FORNECEDORES())
    std::visit(
        [&](auto m) {
          using T = std::decay_t<decltype(p.*m)>;
          if constexpr (std::is_same_v<T, std::string>)
            p.*m = JTexto(j, c.Nome);
          else if constexpr (std::is_same_v<T, bool>)
            p.*m = JFlag(j, c.Nome);
          else
            p.*m = JNumero(j, c.Nome);
        },
        c.Membro);
  const std::string a = Trim(p.bdAPELIDO);
  if (a.empty() || a == "0") p.bdAPELIDO = Primeiros20(p.bdNOME);
}

// A difference of at most ten cents either way.
bool DentroDeDezCentavos(Currency prDiferenca) {
  return prDiferenca <= Currency(0.10) && prDiferenca >= Currency(-0.10);
}

// The ISS base deduced from value and rate when the base is zero (the accounting value when they
// differ by at most ten cents).
void BaseDeduzida(TNF_SERV& n) {
  if (!n.wBaseISSQN.IsZero() || n.wValorISSQN.IsZero() || n.wAliqISSQN <= Currency()) return;
  n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 4);
  if (DentroDeDezCentavos(n.wVlrContabil - n.wBaseISSQN)) n.wBaseISSQN = n.wVlrContabil;
}

std::string SitTrib(const std::string& s) { return s.size() == 1 ? "0" + s : s; }

void LeNota(const nlohmann::json& j, TNF_SERV& n, const std::string& prCNPJ) {
  // The reading set of the field list; every other field keeps its initial value.
  for (const TCampoNF_SERV& c : CamposNF_SERV()) {
    if (!c.Lido) continue;
    std::visit(
        [&](auto m) {
          using T = std::decay_t<decltype(n.*m)>;
          if constexpr (std::is_same_v<T, std::string>)
            n.*m = JTexto(j, c.Nome);
          else if constexpr (std::is_same_v<T, Currency>)
            n.*m = JValor(j, c.Nome);
          else if constexpr (std::is_same_v<T, bool>)
            n.*m = JFlag(j, c.Nome);
          else if constexpr (std::is_same_v<T, int>)
            n.*m = JNumero(j, c.Nome);
        },
        c.Membro);
  }
  BaseDeduzida(n);
  if (TomadorEhEmpresaNFSe(prCNPJ, n.wIdCliente))
    n.wTipoLancSP = "R";
  else if (PrestadorEhEmpresaNFSe(prCNPJ, "", n.wFornecedor))
    n.wTipoLancSP = "E";
  if (Trim(n.wCodAtvSer).empty()) n.wCodAtvSer = n.wCodAtv;
  n.wSitTrib = SitTrib(n.wSitTrib);
}

void AplicaItem(const nlohmann::json& i, TNF_SERV& n) {
  const Currency wBaseItem = JValor(i, "wBaseISSQN");
  n.wVlrContabil += wBaseItem > Currency() ? wBaseItem : JValor(i, "wVlrContabil");
  n.wCodCidNota = JTexto(i, "wCodCidNota");
  n.wCodAtv = JTexto(i, "wCodAtv");
  n.wIdCNAE = JTexto(i, "wIDCNAE");
  n.wDescServico = JTexto(i, "wDescServico");
  n.wAliqISSQN = JValor(i, "wAliqISSQN");
  n.wSitTrib = SitTrib(JTexto(i, "wSitTrib"));
  n.wIndLocalServ = JTexto(i, "wIndLocalServ");
  n.wBaseISSQN += wBaseItem;
  const Currency wIssItem = JValor(i, "wValorISSQN");
  if (wIssItem <= Currency())
    n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);
  else
    n.wValorISSQN += wIssItem;
  if (wBaseItem.IsZero() && !n.wValorISSQN.IsZero() && n.wAliqISSQN > Currency()) {
    n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 4);
    if (DentroDeDezCentavos(n.wVlrContabil - n.wBaseISSQN)) n.wBaseISSQN = n.wVlrContabil;
  }
  n.wVlrOutras = JValor(i, "wVlrOutras");
  n.wCodTribMun = JTexto(i, "wCodTribMun");
}

}  // namespace uObjNFSeImport_

using namespace uObjNFSeImport_;

std::string NomeNFSeProvedor(int prValor) {
  return prValor >= 0 && prValor < cQtdNFSeProvedores ? cNomes[prValor] : std::string();
}

std::string NomeClasseObjNFSeImport(int prValor) {
  std::string w = NomeNFSeProvedor(prValor);
  if (w.rfind("tnfse_", 0) == 0) w.erase(0, 6);
  return "TObjNFSEImport_" + w;
}

void TObjNFSeImport::pSetEmpresa(int prCodEmpresa, int prCodLayoutNFSe, const std::string& prCNPJEmpresa,
                                 Currency prPercIR, const std::string& prEmpIM, int prImpDescNFSE) {
  FCodEmpresa = prCodEmpresa;
  FCodLayoutNFSe = prCodLayoutNFSe;
  FCNPJEmpresa = prCNPJEmpresa;
  FPercIR = prPercIR;
  FEmpIM = SoNumeros(prEmpIM);
  FImpDescNFSE = prImpDescNFSE;
}

TObjNFSEImport_Abrasf::TObjNFSEImport_Abrasf(TComponent* prOwner) : TObjNFSeImportXMLX(prOwner) {
  FNodeXMLPai = "CompNfse";
  FNodeXML = "Nfse";
  FFormatoImp = tfXML;
  FTagAtividadeElemento.clear();
  FTipoTagAtividade = 1;
  FListaNodes = {"CompNfse", "tcNfse", "ListaRps", "IdentificacaoRps"};
}

void TObjNFSEImport_Abrasf::SetTagAtividade(const std::string& prValor) {
  FTagAtividade = prValor;
  if (InteiroNaoZero(prValor)) {
    FTagAtividadeElemento = "ItemListaServico";
    FTipoTagAtividade = 1;
  } else {
    FTagAtividadeElemento = "CodigoTributacaoMunicipio";
    FTipoTagAtividade = 0;
  }
}

void TObjNFSEImport_Abrasf::SetTagDataNF(const std::string& prValor) {
  FTagDataNF = InteiroNaoZero(prValor) ? "Competencia" : "DataEmissao";
}

bool TObjNFSeImport_Nacional::fReconheceArquivo(const std::string& prTexto) {
  TReconhecedor r;
  {
    std::lock_guard<std::mutex> l(Trava());
    r = ReconhecedorNacional();
  }
  return r ? r(prTexto) : prTexto.find(cNamespaceNFSeNacional) != std::string::npos;
}

TObjNFSeImport_Nacional::TReconhecedor TObjNFSeImport_Nacional::SetReconhecedor(TReconhecedor prReconhecedor) {
  std::lock_guard<std::mutex> l(Trava());
  TReconhecedor w = std::move(ReconhecedorNacional());
  ReconhecedorNacional() = std::move(prReconhecedor);
  return w;
}

bool TObjNFSeImport_Nacional::fReconheceArquivo(std::string_view prTextoMinusculo) {
  return fReconheceArquivo(std::string(prTextoMinusculo));
}

void TObjNFSeImport_Nacional::SetTagData(const std::string& prValor) {
  FTagData = InteiroNaoZero(prValor) ? "Competencia" : "DataEmissao";
}

const std::vector<std::string>& ClassesObjNFSeImport() {
  static const std::vector<std::string> w(std::begin(cClassesObjNFSeImport), std::end(cClassesObjNFSeImport));
  return w;
}

std::string NomeRegistradoObjNFSeImport(const std::string& prNomeClasse) {
  for (const char* c : cClassesObjNFSeImport)
    if (SameText(c, prNomeClasse)) return c;
  return {};
}

TObjNFSeImport* CriaObjNFSeImport(const std::string& prNomeClasse, TComponent* prOwner) {
  // A name of the table is created under its written form; any other name (the classes of a few
  // cities that their managers create by name) as it is given.
  std::string wNome = NomeRegistradoObjNFSeImport(prNomeClasse);
  if (wNome.empty()) wNome = prNomeClasse;
  if (!TClassRegistry::IsRegistered(wNome)) return nullptr;
  std::unique_ptr<TComponent> w(TClassRegistry::CreateByName(wNome, prOwner));
  auto* p = dynamic_cast<TObjNFSeImport*>(w.get());
  if (!p) return nullptr;
  w.release();
  return p;
}

void pUnMarshallJSONNFSe(const nlohmann::json& prJSON, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prNotas,
                         const std::string& prCNPJEmpresa) {
  if (!prJSON.is_object()) return;
  if (auto it = prJSON.find("PessoasProc"); it != prJSON.end() && it->is_array()) {
    for (const auto& e : *it) {
      if (!e.is_object()) continue;
      std::string wChave = Trim(JTexto(e, "bdCNPJCPF"));
      if (wChave.empty()) wChave = Primeiros20(JTexto(e, "bdNOME"));
      LePessoa(e, prPessoas.Obtem(wChave));
    }
  }
  if (auto it = prJSON.find("NFSeProc"); it != prJSON.end() && it->is_array()) {
    for (const auto& e : *it) {
      if (!e.is_object()) continue;
      auto wItens = e.find("wItensNota");
      const size_t n = wItens != e.end() && wItens->is_object() ? wItens->size() : 0;
      if (n == 0) {
        LeNota(e, prNotas.Obtem(std::to_string(prNotas.Count() + 1)), prCNPJEmpresa);
        continue;
      }
      for (size_t i = 1; i <= n; ++i) {
        auto wItem = wItens->find(std::to_string(i));
        TNF_SERV& r = prNotas.Obtem(std::to_string(prNotas.Count() + 1));
        LeNota(e, r, prCNPJEmpresa);
        if (wItem != wItens->end() && wItem->is_object()) AplicaItem(*wItem, r);
      }
    }
  }
}

namespace uObjNFSeImport_ {
// The parser classes this unit defines, created by name.
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_Abrasf>(), true);
}  // namespace uObjNFSeImport_

}  // namespace escrita
