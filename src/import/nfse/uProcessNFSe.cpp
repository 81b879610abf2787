// The NFS-e processing service TProcessaNFSe: the signature chain of the layouts it reads itself,
// recognition by parser class with the rotating suggestion list, the Abrasf pass and the parsers it
// hands a file's content to, and its JSON answer.

#include <algorithm>
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "import/nfse/parsers/uObjNFSeImport_DSFNET.h"
#include "import/nfse/parsers/uObjNFSeImport_JoinvilleXMLX.h"
#include "import/nfse/uObjNFSeImport.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uProcessNFSe_ {

std::mutex& TravaReconhecedor() {
  static std::mutex m;
  return m;
}
TProcessaNFSe::TReconhecedor& Reconhecedor() {
  static TProcessaNFSe::TReconhecedor r;
  return r;
}

// The lines of a text (CR LF, LF or CR).
std::vector<std::string> Linhas(const std::string& prTexto) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prTexto.size()) {
    const size_t f = prTexto.find_first_of("\r\n", i);
    if (f == std::string::npos) {
      w.push_back(prTexto.substr(i));
      break;
    }
    w.push_back(prTexto.substr(i, f - i));
    i = f + ((prTexto[f] == '\r' && f + 1 < prTexto.size() && prTexto[f + 1] == '\n') ? 2 : 1);
  }
  return w;
}

// The text of a file, decoded (valid UTF-8 as it is, anything else as Windows-1252). A missing or
// unreadable file, a folder or a device, and a file above the parsers' size limit raise.
std::string TextoArquivo(const std::string& prArquivo) {
  namespace fs = std::filesystem;
  std::error_code e;
  if (!fs::is_regular_file(prArquivo, e)) throw Exception("Arquivo não encontrado: " + prArquivo);
  const auto wTamanho = fs::file_size(prArquivo, e);
  if (e) throw Exception("Arquivo ilegível: " + prArquivo);
  const uint64_t wLimite = TObjNFSeImport::GetTamanhoMaximoArquivo();
  if (wTamanho > wLimite)
    throw Exception("Arquivo de " + std::to_string(wTamanho) + " bytes, acima do limite de " +
                    std::to_string(wLimite) + " bytes: " + prArquivo);
  return DecodeText(ReadFileBytes(prArquivo), teAuto);
}

std::string TextoJSON(const nlohmann::ordered_json& j) {
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace uProcessNFSe_

using namespace uProcessNFSe_;

// The texts the providers' files carry, as the chain looks for them (lower case). The hosts and
// domains are those of the providers' own sites and of the origem attribute their files write;
// confirm each against a real file of its provider before relying on it.
const std::vector<TAssinaturaLeiauteNFSe>& AssinaturasLeiauteNFSe() {
  static const std::vector<TAssinaturaLeiauteNFSe> w = {
      {"origem=\"http://www.abrasf.org.br\"", {3106200, 4106902}, tnfse_Abrasf},
      {"publica.inf.br", {4204202}, tnfse_Publica},
      {"www.tinus.com.br", {}, tnfse_Abrasf},
      {"\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\"", {3301702, 3551009},
       tnfse_NotaControl},
      {"www.ginfes.com.br", {3518701, 3525904, 3548500, 3548708, 3529401, 3513801, 3548807, 3547809}, tnfse_Ginfes},
      {"origem=\"http://www.obaratec.com.br\"", {3515004, 3513009}, tnfse_PADRAOSPED},
      {"origem=\"https://iss.londrina.pr.gov.br\"", {}, tnfse_Londrina},
      {"origem=\"http://www.tiplan.com.br\"", {3302007}, tnfse_Abrasf},
      {"http://www.thema.inf.br", {4318705}, tnfse_Thema},
      {"origem=\"http://www.pronimtb.com.br\"", {4206652}, tnfse_Abrasf},
      {"origem=\"http://nfse.salvador.ba.gov.br", {2927408}, tnfse_Abrasf},
      {"<sistema_gerador>sigiss-web</sistema_gerador>", {3552403, 3526704}, tnfse_SIGISSWEB_GLC},
      {"origem=\"http://www.issweb.com.br\"", {3530607}, tnfse_NotaControl},
      {"origem=\"http://www.iibrasil.com.br\"", {3526902}, tnfse_Abrasf},
      {"origem=\"http://www.eiss.louveira.sp.gov.br\"", {3527306}, tnfse_eISSCebiInfo},
      {"origem=\"http://udigital.uberlandia.mg.gov.br\"", {3170206, 3303500}, tnfse_DSFNET},
  };
  return w;
}

TProcessaNFSe::TProcessaNFSe() { Clear(); }

TProcessaNFSe::~TProcessaNFSe() = default;

void TProcessaNFSe::Clear() {
  wUltMsgError.clear();
  FTipoLayout = tnfse_Desconhecido;
  fAtualizaListaPesquisa();
  FListaPessoas.Clear();
  FListaPessoas.SetOrdenada(false);
  FListaNotas.Clear();
  FListaNotas.SetOrdenada(false);
  FListaNotasCanc.Clear();
  FListaNotasCanc.SetOrdenada(false);
  FArquivoXMLX.reset();
  FArqNFSEAtual.clear();
  FArqAtualLowerCase.clear();
  FTextoAtual.clear();
  // The answer starts anew with the lists.
  FNaoProcessados.clear();
  FMensagens.clear();
}

void TProcessaNFSe::SetDiretorio(const std::string& prDiretorio) {
  std::error_code e;
  if (std::filesystem::is_directory(prDiretorio, e)) FDiretorio = prDiretorio;
}

TProcessaNFSe::TReconhecedor TProcessaNFSe::SetReconhecedor(TReconhecedor prReconhecedor) {
  std::lock_guard<std::mutex> l(TravaReconhecedor());
  TReconhecedor w = std::move(Reconhecedor());
  Reconhecedor() = std::move(prReconhecedor);
  return w;
}

// ---- the current file

void TProcessaNFSe::CarregaTexto(const std::string& prTexto) {
  FTextoAtual = prTexto;
  FArqNFSEAtual = Linhas(prTexto);
  FArqAtualLowerCase = LowerCase(prTexto);
  FArquivoXMLX.reset();
}

TXMLX_Doc& TProcessaNFSe::Documento() {
  if (!FArquivoXMLX) {
    auto w = std::make_unique<TXMLX_Doc>();
    w->LoadFromText(FTextoAtual);
    FArquivoXMLX = std::move(w);
  }
  return *FArquivoXMLX;
}

// ---- identification

TNFSeProvedores TProcessaNFSe::fIdentificaLayout() {
  std::string wTexto;
  for (size_t i = 0; i < FArqNFSEAtual.size(); ++i) wTexto += (i ? "\n" : "") + FArqNFSEAtual[i];
  FArqAtualLowerCase = LowerCase(wTexto);
  for (const TAssinaturaLeiauteNFSe& a : AssinaturasLeiauteNFSe()) {
    if (FArqAtualLowerCase.find(a.Texto) == std::string::npos) continue;
    if (a.Cidades.empty() || std::find(a.Cidades.begin(), a.Cidades.end(), FCodIBGE) != a.Cidades.end())
      return a.Leiaute;
    return tnfse_Desconhecido;
  }
  return tnfse_Desconhecido;
}

TNFSeProvedores TProcessaNFSe::LeiauteDeLeitura() const {
  if (FTipoLayout == tnfse_SaoPaulo && TObjNFSEImport_SaoPaulo::fEhXMLSaoPaulo(FArqAtualLowerCase))
    return tnfse_SaoJoaoDeMeritiRJ;
  return FTipoLayout;
}

bool TProcessaNFSe::fAtualizaListaPesquisa() {
  FListaSugProvedores.clear();
  FListaSugProvedores.push_back(NomeNFSeProvedor(FTipoLayout));
  for (int i = 0; i < cQtdNFSeProvedores; ++i)
    if (i != FTipoLayout) FListaSugProvedores.push_back(NomeNFSeProvedor(i));
  return true;
}

bool TProcessaNFSe::fSugereLayout(TNFSeProvedores prLayout) {
  FTipoLayout = prLayout;
  return fAtualizaListaPesquisa();
}

// The parser classes a layout's import manager reads with, where they are not the class of the
// layout's name: a file either class recognises is of that layout.
namespace uProcessNFSe_ {
const std::vector<std::pair<TNFSeProvedores, std::string>>& ClassesDoLeiauteNFSe() {
  static const std::vector<std::pair<TNFSeProvedores, std::string>> w = {
      {tnfse_ENota, "TObjNFSEImport_ISS_eNOTA"},
      {tnfse_EL, "TObjNFSEImport_ISS_EL"},
  };
  return w;
}
}  // namespace uProcessNFSe_

bool TProcessaNFSe::TentaLeiaute(TNFSeProvedores prLayout, bool& prAutorizado) {
  std::vector<std::string> wClasses{NomeClasseObjNFSeImport(prLayout)};
  for (const auto& [l, c] : ClassesDoLeiauteNFSe())
    if (l == prLayout) wClasses.push_back(c);
  for (const std::string& c : wClasses) {
    std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(c, nullptr));
    if (!p || !p->fReconheceArquivo(FArqAtualLowerCase)) continue;
    if (FUsoISSLegal) prAutorizado = p->fCodIBGEISSLegalOK(FCodIBGE);
    FClasseReconhecida = c;
    return true;
  }
  return false;
}

void TProcessaNFSe::pIdentificaLayoutIA(TNFSeProvedores& prLayout, bool& prAutorizado) {
  prLayout = tnfse_Desconhecido;
  FClasseReconhecida.clear();
  prAutorizado = true;
  if (!FTextoAtual.empty()) FArqAtualLowerCase = LowerCase(FTextoAtual);
  // The plain Abrasf recognition also takes the files of the layouts built on Abrasf (Betha,
  // Pública, NotaControl...): it is asked after every other, never first for having read the file
  // before.
  if (FTipoLayout != tnfse_Desconhecido && FTipoLayout != tnfse_Abrasf && TentaLeiaute(FTipoLayout, prAutorizado)) {
    prLayout = FTipoLayout;
  } else if (!FListaSugProvedores.empty()) {
    const std::string wInicio = FListaSugProvedores.front();
    const std::string wAbrasf = NomeNFSeProvedor(tnfse_Abrasf);
    do {
      const std::string wNome = FListaSugProvedores.front();
      int wValor = -1;
      for (int i = 0; i < cQtdNFSeProvedores; ++i)
        if (NomeNFSeProvedor(i) == wNome) wValor = i;
      if (wValor >= 0 && wNome != wAbrasf && TentaLeiaute(static_cast<TNFSeProvedores>(wValor), prAutorizado)) {
        prLayout = static_cast<TNFSeProvedores>(wValor);
        break;
      }
      std::rotate(FListaSugProvedores.begin(), FListaSugProvedores.begin() + 1, FListaSugProvedores.end());
    } while (FListaSugProvedores.front() != wInicio);
    if (prLayout == tnfse_Desconhecido && TentaLeiaute(tnfse_Abrasf, prAutorizado)) prLayout = tnfse_Abrasf;
  }
  FTipoLayout = prLayout;
}

bool TProcessaNFSe::ProcessaIA(const std::string& prTexto) {
  CarregaTexto(prTexto);
  TReconhecedor r;
  {
    std::lock_guard<std::mutex> l(TravaReconhecedor());
    r = Reconhecedor();
  }
  if (r) {
    FTipoLayout = r(prTexto);
  } else {
    TNFSeProvedores wLayout;
    bool wAutorizado;
    pIdentificaLayoutIA(wLayout, wAutorizado);
  }
  return FTipoLayout != tnfse_Desconhecido;
}

bool TProcessaNFSe::fProcessaNFSeIA(const std::string& prArquivo, const std::string& /*prChave*/) {
  std::string wTexto;
  try {
    wTexto = TextoArquivo(prArquivo);
  } catch (const std::exception&) {
    // Nothing to recognise: the dispatcher reports the file it cannot open.
    FTipoLayout = tnfse_Desconhecido;
    CarregaTexto("");
    return false;
  }
  return ProcessaIA(wTexto);
}

bool TProcessaNFSe::fProcessaNFSeIAConteudo(const std::string& prConteudo, const std::string& /*prChave*/) {
  return ProcessaIA(prConteudo);
}

// ---- reading

bool TProcessaNFSe::fProcessaNFSe(const std::string& prArquivo, const std::string& prChave) {
  const std::string wTexto = TextoArquivo(prArquivo);
  FArquivoAtual = prArquivo;
  try {
    const bool w = Processa(wTexto, prChave);
    FArquivoAtual.clear();
    return w;
  } catch (...) {
    FArquivoAtual.clear();
    throw;
  }
}

bool TProcessaNFSe::fProcessaNFSeConteudo(const std::string& prConteudo, const std::string& prChave) {
  FArquivoAtual.clear();
  return Processa(prConteudo, prChave);
}

bool TProcessaNFSe::Processa(const std::string& prTexto, const std::string& prChave) {
  CarregaTexto(prTexto);
  FTipoLayout = fIdentificaLayout();
  // A plain Abrasf answer names no provider's signature: read as the import reads it, by the
  // Abrasf reader's own recognition.
  bool wAutorizado = true;
  if (FTipoLayout == tnfse_Desconhecido && TentaLeiaute(tnfse_Abrasf, wAutorizado)) FTipoLayout = tnfse_Abrasf;
  // Any other file as the import would read it: by the layout its content shows.
  if (FTipoLayout == tnfse_Desconhecido && !FArquivoAtual.empty()) return LeComParserDoLeiaute(prChave);
  switch (FTipoLayout) {
    case tnfse_Publica:
    case tnfse_Ginfes:
    case tnfse_Thema:
    case tnfse_Abrasf:
      pAddNotasAbrasf(prChave);
      break;
    case tnfse_DSFNET:
      return LeComParser("TObjNFSeImport_DSFNET", prChave);
    case tnfse_eISSCebiInfo:
      return LeComParser("TObjNFSeImport_eISSCebiInfo", prChave);
    case tnfse_Londrina:
      return LeComParser("TObjNFSeImport_Londrina", prChave);
    case tnfse_SIGISSWEB_GLC:
      return LeComParser("TObjNFSeImport_SIGISSWEB_GLC", prChave);
    case tnfse_NotaControl:
      return LeComParser("TObjNFSeImport_NotaControl", prChave);
    case tnfse_PADRAOSPED:
      return LeComParser("TObjNFSeImport_Prescon", prChave);
    default:
      RegistraNaoProcessado(prChave);
      break;
  }
  return FTipoLayout != tnfse_Desconhecido;
}

void TProcessaNFSe::RegistraNaoProcessado(const std::string& prChave) {
  nlohmann::ordered_json j;
  j["chave"] = prChave;
  j["arquivo"] = FTextoAtual;
  FNaoProcessados.push_back(TextoJSON(j));
}

// A layout whose parser is not built here (yet) is recorded as not processed, and the answer is
// false, as for a file without layout.
bool TProcessaNFSe::LeComParser(const char* prClasse, const std::string& prChave) {
  std::unique_ptr<TObjNFSeImport> p(CriaObjNFSeImport(prClasse, nullptr));
  auto* x = dynamic_cast<TObjNFSeImportXMLX*>(p.get());
  if (!x) {
    RegistraNaoProcessado(prChave);
    return false;
  }
  Documento();  // a document that does not load raises here, before the parser reads anything
  x->FCNPJEmpresa = FCNPJ_Empresa;
  x->FUFEmpresa = FUF_Empresa;
  x->FCodIBGE = FCodIBGE;
  x->ExtraiXML_Pulvo(FTextoAtual, FListaNotas, FListaPessoas, FListaNotasCanc, FCNPJ_Empresa);
  for (const std::string& m : x->FListaIncons) FMensagens.push_back(prChave + ": " + m);
  return true;
}

bool TProcessaNFSe::LeComParserDoLeiaute(const std::string& prChave) {
  TNFSeProvedores wLayout = tnfse_Desconhecido;
  bool wAutorizado = true;
  FTipoLayout = tnfse_Desconhecido;
  pIdentificaLayoutIA(wLayout, wAutorizado);
  wLayout = LeiauteDeLeitura();
  const std::string wClasse = wLayout == FTipoLayout && !FClasseReconhecida.empty() ? FClasseReconhecida
                                                                                     : NomeClasseObjNFSeImport(wLayout);
  std::unique_ptr<TObjNFSeImport> p(wLayout == tnfse_Desconhecido ? nullptr : CriaObjNFSeImport(wClasse, nullptr));
  if (!p) {
    RegistraNaoProcessado(prChave);
    return false;
  }
  // What the import manager gives its parser: the file, the company's CNPJ, state, city and
  // municipal registration, the list of the reader's messages.
  TListaArquivosNFSe wArquivos{{FArquivoAtual, 0}};
  std::vector<std::string> wMensagens;
  p->FListArqs = &wArquivos;
  p->SetCaminho(FArquivoAtual);
  p->pSetEmpresa(0, 0, FCNPJ_Empresa, Currency(), FIM_Empresa, 0);
  p->FUFEmpresa = FUF_Empresa;
  p->FMensagens = &wMensagens;
  if (auto* d = dynamic_cast<TObjNFSeImport_DSFNET*>(p.get())) d->InscricaoMunicipal = FIM_Empresa;
  // The parser starts its lists anew: the file's notes are added to those of the files before.
  TListaNotasNFSe wNotas, wCanceladas;
  TListaPessoasNFSe wPessoas;
  if (p->fValidaArquivo()) p->ExtrairDados(wNotas, wPessoas, wCanceladas);
  for (int i = 0; i < wNotas.Count(); ++i) FListaNotas.Obtem(prChave + "|" + wNotas.Chave(i)) = wNotas.Item(i);
  for (int i = 0; i < wCanceladas.Count(); ++i) FListaNotasCanc.Obtem(prChave + "|" + wCanceladas.Chave(i)) = wCanceladas.Item(i);
  for (int i = 0; i < wPessoas.Count(); ++i)
    if (!FListaPessoas.Busca(wPessoas.Chave(i))) FListaPessoas.Obtem(wPessoas.Chave(i)) = wPessoas.Item(i);
  for (const std::string& m : wMensagens) FMensagens.push_back(prChave + ": " + m);
  for (const std::string& m : p->FListaIncons) FMensagens.push_back(prChave + ": " + m);
  // A layout whose notes its import manager reads itself: its parser only recognises the file.
  if (wNotas.IsEmpty() && wCanceladas.IsEmpty() && wMensagens.empty() && p->FListaIncons.empty()) {
    RegistraNaoProcessado(prChave);
    return false;
  }
  return true;
}

void TProcessaNFSe::pAddNotasAbrasf(const std::string& prChave) {
  TXMLX_Doc& d = Documento();
  std::vector<TXMLX_Node*> wNotas = d.GetListNodes("CompNfse", true);
  if (wNotas.empty()) wNotas = d.GetListNodes("Nfse", true);
  int wChave = 0;
  // The notes that name the company neither as provider nor as taker: the file is another
  // company's when all of them are; otherwise they are left out alone.
  std::vector<std::string> wIncons, wOutraEmpresa;
  for (TXMLX_Node* n : wNotas) {
    try {
      pAdicionaNotaAbrasf_XMLX(nullptr, n, wChave, FListaNotas, FListaPessoas, FListaNotasCanc, false, 0, false,
                               FCNPJ_Empresa, &wOutraEmpresa, "");
    } catch (const ECampoNFSe& e) {
      // A note with a field that does not convert is refused; the others are read.
      wIncons.push_back(std::string(e.what()) + " - nota não lida");
    }
  }
  if (wOutraEmpresa.size() == wNotas.size()) wIncons.insert(wIncons.end(), wOutraEmpresa.begin(), wOutraEmpresa.end());
  for (size_t i = 0; i < wIncons.size(); ++i)
    if (std::find(wIncons.begin(), wIncons.begin() + static_cast<long>(i), wIncons[i]) == wIncons.begin() + static_cast<long>(i))
      FMensagens.push_back(prChave + ": " + wIncons[i]);
}

std::string TProcessaNFSe::pGetObjetosSerializados() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  auto Copia = [](const std::string& prTexto) { return nlohmann::ordered_json::parse(prTexto); };
  if (!FListaPessoas.IsEmpty()) {
    auto& a = j["PessoasProc"] = nlohmann::ordered_json::array();
    for (int i = 0; i < FListaPessoas.Count(); ++i) a.push_back(Copia(FListaPessoas.Item(i).fReturnObjectToJSon()));
  }
  if (!FListaNotas.IsEmpty()) {
    auto& a = j["NFSeProc"] = nlohmann::ordered_json::array();
    for (int i = 0; i < FListaNotas.Count(); ++i) a.push_back(Copia(FListaNotas.Item(i).fReturnObjectToJSon()));
  }
  if (!FNaoProcessados.empty()) j["NFSe_NProc"] = FNaoProcessados;
  return TextoJSON(j);
}

}  // namespace escrita
