// The reading side of the parser bases: the company check, the duplicate register, the separated
// field and date routines, the four format loops of TObjNFSeImport and the loader of
// TObjNFSeImportXMLX. Every file is opened through TextoEntrada (size limit) and read on its own.

#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"
#include <atomic>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "import/nfse/uObjNFSeImport.h"
#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "import/nfse/parsers/uObjNFSeImport_AbrasfDocumento.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ObjNFSeImport_Leitura_ {

std::atomic<uint64_t> gTamanhoMaximo{0};
constexpr uint64_t cTamanhoPadraoMB = 200;
constexpr const char* cConteudo = "PULVOKVT";
// The bytes at the start of a file that tell whether it holds XML markup at all.
constexpr size_t cInicioArquivo = 4096;

constexpr const char* cBrancos = " \t\r\n";

// The start of a text past its leading blanks, at most cInicioArquivo bytes ("" when it holds
// nothing but blanks).
std::string_view InicioTexto(std::string_view prTexto) {
  const size_t i = prTexto.find_first_not_of(cBrancos);
  return i == std::string_view::npos ? std::string_view() : prTexto.substr(i, cInicioArquivo);
}

// The start of a file's content past its leading blanks, as InicioTexto; false when the file does
// not open.
bool InicioArquivo(const std::string& prArquivo, std::string& prInicio) {
  std::ifstream f(prArquivo, std::ios::binary);
  if (!f) return false;
  prInicio.clear();
  char wBloco[cInicioArquivo];
  while (prInicio.size() < cInicioArquivo) {
    f.read(wBloco, sizeof wBloco);
    const std::string_view b(wBloco, static_cast<size_t>(f.gcount()));
    if (b.empty()) break;
    prInicio.append(prInicio.empty() ? InicioTexto(b) : b.substr(0, cInicioArquivo - prInicio.size()));
  }
  return true;
}

// The lines of a text (CR LF, LF or CR), the last one kept only when not empty.
std::vector<std::string> LinhasArquivoNFSe(const std::string& prTexto) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prTexto.size()) {
    size_t f = prTexto.find_first_of("\r\n", i);
    if (f == std::string::npos) {
      w.push_back(prTexto.substr(i));
      break;
    }
    w.push_back(prTexto.substr(i, f - i));
    i = f + ((prTexto[f] == '\r' && f + 1 < prTexto.size() && prTexto[f + 1] == '\n') ? 2 : 1);
  }
  return w;
}

// The text after a byte-order mark and an XML declaration (a view into prTexto).
std::string_view SemDeclaracao(std::string_view prTexto) {
  std::string_view w = prTexto;
  if (w.substr(0, 3) == "\xEF\xBB\xBF") w.remove_prefix(3);
  const size_t i = w.find_first_not_of(" \t\r\n");
  if (i != std::string_view::npos && w.compare(i, 5, "<?xml") == 0) {
    const size_t f = w.find("?>", i);
    if (f != std::string_view::npos) w.remove_prefix(f + 2);
  }
  return w;
}

// Whether prTexto holds prBusca (ASCII letters in any case), without copying the text.
bool TemSemCaixa(std::string_view prTexto, std::string_view prBusca) {
  const auto Igual = [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
  };
  return std::search(prTexto.begin(), prTexto.end(), prBusca.begin(), prBusca.end(), Igual) != prTexto.end();
}

// A file above the size limit (or that cannot be read) raises before it is read.
void ConfereTamanho(const std::string& prArquivo) {
  std::error_code e;
  const auto wTamanho = std::filesystem::file_size(prArquivo, e);
  if (e) throw Exception("(arquivo não encontrado ou ilegível)");
  const uint64_t wLimite = TObjNFSeImport::GetTamanhoMaximoArquivo();
  if (wTamanho > wLimite)
    throw Exception("(arquivo de " + std::to_string(wTamanho) + " bytes, acima do limite de " +
                    std::to_string(wLimite) + " bytes)");
}

}  // namespace ObjNFSeImport_Leitura_

using namespace ObjNFSeImport_Leitura_;

TObjNFSeImport::~TObjNFSeImport() = default;

uint64_t TObjNFSeImport::GetTamanhoMaximoArquivo() {
  if (const uint64_t w = gTamanhoMaximo.load()) return w;
  uint64_t wMB = cTamanhoPadraoMB;
  if (const char* v = std::getenv("ESCRITA_NFSE_TAMANHO_MAXIMO_MB"); v && *v) {
    int64_t n = 0;
    if (TryStrToInt64(v, n) && n > 0) wMB = static_cast<uint64_t>(n);
  }
  return wMB * 1024 * 1024;
}

void TObjNFSeImport::SetTamanhoMaximoArquivo(uint64_t prBytes) { gTamanhoMaximo = prBytes; }

void TObjNFSeImport::SetArquivoAtual(const std::string& prCaminho) {
  const size_t p = prCaminho.find_last_of("/\\");
  FArquivoAtual = p == std::string::npos ? prCaminho : prCaminho.substr(p + 1);
}

bool TObjNFSeImport::fReconheceArquivo(std::string_view /*prTextoMinusculo*/) {
  throw Exception("Função fReconheceArquivo não foi implementada " + std::string(ClassName()));
}

bool TObjNFSeImport::fCodIBGEISSLegalOK(int prCodIBGE) {
  const std::string w = std::to_string(prCodIBGE);
  for (const std::string& c : fListaCodIBGE_ISSLegal())
    if (c == w || c == "TUDO") return true;
  return false;
}

void TObjNFSeImport::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                  TListaNotasNFSe& prCanceladas) {
  prNotas.Clear();
  prPessoas.Clear();
  prCanceladas.Clear();
}

// ---- routines of the layouts

bool PrestadorEhEmpresaNFSe(const std::string& prCNPJEmpresa, const std::string& prIMEmpresa,
                            const std::string& prPrestador) {
  const std::string wEmpresa = SoNumeros(prCNPJEmpresa);
  const std::string wDigitos = SoNumeros(prPrestador);
  if (!wEmpresa.empty() && wDigitos == wEmpresa) return true;
  // The company as provider by its municipal registration.
  int64_t wIM = 0;
  return !prIMEmpresa.empty() && !wDigitos.empty() && TryStrToInt64(wDigitos, wIM) && std::to_string(wIM) == prIMEmpresa;
}

std::string ChaveNotaNFSe(const std::string& prPrestador, const std::string& prNumero, const std::string& prSerie,
                          const std::string& prItem) {
  const std::string wDigitos = SoNumeros(prPrestador);
  return (wDigitos.empty() ? UpperCase(Trim(prPrestador)) : wDigitos) + "|" + Trim(prNumero) + "|" +
         UpperCase(Trim(prSerie)) + "|" + Trim(prItem);
}

bool TomadorEhEmpresaNFSe(const std::string& prCNPJEmpresa, const std::string& prTomador) {
  const std::string wEmpresa = SoNumeros(prCNPJEmpresa);
  return !wEmpresa.empty() && SoNumeros(prTomador) == wEmpresa;
}

TTipoNota LadoDaEmpresaNFSe(const std::string& prCNPJEmpresa, const std::string& prIMEmpresa,
                            const std::string& prPrestador, const std::string& prTomador) {
  if (PrestadorEhEmpresaNFSe(prCNPJEmpresa, prIMEmpresa, prPrestador)) return tnEmitida;
  if (TomadorEhEmpresaNFSe(prCNPJEmpresa, prTomador)) return tnRecebida;
  return tnNaoPertence;
}

bool TObjNFSeImport::PrestadorEhEmpresa(const std::string& prPrestador) const {
  return PrestadorEhEmpresaNFSe(FCNPJEmpresa, FEmpIM, prPrestador);
}

TTipoNota TObjNFSeImport::LadoDaEmpresa(const std::string& prPrestador, const std::string& prTomador) const {
  return LadoDaEmpresaNFSe(FCNPJEmpresa, FEmpIM, prPrestador, prTomador);
}

bool TObjNFSeImport::fIsCNPJCPFArquivoValido(const std::string& prCNPJPrestador, const std::string& prCNPJTomador,
                                             TTipoNota& prTipo, bool prSilencioso) {
  prTipo = LadoDaEmpresa(prCNPJPrestador, prCNPJTomador);
  if (prTipo != tnNaoPertence) return true;
  auto Formatado = [](const std::string& c) { return "'" + fRetornaCNPJCPFFormatado(SoNumeros(c)) + "'"; };
  std::string m = MsgArquivoLidoNaoPertenceNFSe(FArquivoAtual, "\r");
  if (FQtdNFSeArq <= 0)
    m += " CNPJ do prestador no arquivo: " + Formatado(prCNPJPrestador) + ".\r CNPJ do tomador no arquivo: " +
         Formatado(prCNPJTomador) + ".\r";
  m += " CNPJ da empresa selecionada: " + Formatado(FCNPJEmpresa) + ".";
  if (!prSilencioso) AddMensagemRecusa(m, true);
  return false;
}

void TObjNFSeImport::AddMensagemRecusa(const std::string& prMensagem, bool prUnica) {
  if (prUnica && std::find(FListaIncons.begin(), FListaIncons.end(), prMensagem) != FListaIncons.end()) return;
  FListaIncons.push_back(prMensagem);
  FRecusasIncons.insert(prMensagem);
}

void TObjNFSeImport::AddMensagemRecusaArquivo(const std::string& prMensagem) {
  if (!FMensagens) {
    AddMensagemRecusa(prMensagem);
    return;
  }
  FMensagens->push_back(prMensagem);
  FRecusasIncons.insert(prMensagem);
}

bool TObjNFSeImport::fVerificaNotasDuplicadas(const std::string& prIdentificador) {
  return !FNotasDuplicadas.insert(AnsiUpperCase(Copy(prIdentificador, 1, 400))).second;
}

std::string TObjNFSeImport::fRetornaCampoTXT(int prPosicao, std::string prLinha, char prSeparador, bool prTiraAspas) {
  if (prLinha.empty() || prLinha.back() != prSeparador) prLinha += prSeparador;
  if (prLinha.front() == prSeparador) prLinha.erase(0, 1);
  if (prSeparador != '"') {
    bool wDentro = false;
    for (char& c : prLinha) {
      if (c == '"')
        wDentro = !wDentro;
      else if (wDentro && c == prSeparador)
        c = '#';
    }
  }
  for (int i = 1; i < prPosicao; ++i) {
    const size_t p = prLinha.find(prSeparador);
    if (p == std::string::npos) return {};
    prLinha.erase(0, p + 1);
  }
  const size_t p = prLinha.find(prSeparador);
  std::string w = p == std::string::npos ? std::string() : prLinha.substr(0, p);
  if (prTiraAspas) w = StringReplace(w, "\"", "", {rfReplaceAll});
  return StringReplace(w, "#", std::string(1, prSeparador), {rfReplaceAll});
}

std::vector<std::string> TObjNFSeImport::fRetornaCamposTXT(std::string prLinha, char prSeparador) {
  if (prLinha.empty() || prLinha.back() != prSeparador) prLinha += prSeparador;
  if (prLinha.front() == prSeparador) prLinha.erase(0, 1);
  if (prSeparador != '"') {
    bool wDentro = false;
    for (char& c : prLinha) {
      if (c == '"')
        wDentro = !wDentro;
      else if (wDentro && c == prSeparador)
        c = '#';
    }
  }
  std::vector<std::string> w;
  size_t i = 0;
  for (size_t p = prLinha.find(prSeparador); p != std::string::npos; p = prLinha.find(prSeparador, i)) {
    std::string c = prLinha.substr(i, p - i);
    for (char& x : c)
      if (x == '#') x = prSeparador;
    w.push_back(std::move(c));
    i = p + 1;
  }
  return w;
}

int TObjNFSeImport::fTipoServicoInteger(const std::string& prTexto) {
  const char c = prTexto.empty() ? ' ' : prTexto[0];
  return c == 'R' || c == 'T' ? 2 : 1;
}

std::string TObjNFSeImport::fTipoServicoString(int prTipo) { return prTipo == 2 ? "R" : "E"; }

// ---- files and messages

std::vector<std::string> TObjNFSeImport::EntradasLeitura() const {
  std::vector<std::string> w;
  if (FListArqs)
    for (const TArquivoNFSe& a : *FListArqs) w.push_back(a.FTexto);
  std::error_code e;
  if (w.empty() && !FCaminho.empty() && std::filesystem::is_regular_file(FCaminho, e)) w.push_back(FCaminho);
  return w;
}

std::string TObjNFSeImport::TextoEntrada(const std::string& prEntrada) const {
  if (FTrazConteudoArquivo) return DecodeText(prEntrada, teAuto);
  ConfereTamanho(prEntrada);
  return DecodeText(BytesDoArquivo(prEntrada), teAuto);
}

std::string TObjNFSeImport::BytesDoArquivo(const std::string& prArquivo) const { return ReadFileBytes(prArquivo); }

bool TextoSemMarcacaoXML(std::string_view prTexto) {
  return ObjNFSeImport_Leitura_::InicioTexto(prTexto).find('<') == std::string_view::npos;
}

bool SemMarcacaoXML(const std::string& prArquivo) {
  std::string wInicio;
  return ObjNFSeImport_Leitura_::InicioArquivo(prArquivo, wInicio) && TextoSemMarcacaoXML(wInicio);
}

TLinhaPosicional::TLinhaPosicional(std::string_view prLinha) : FLinha(prLinha) {
  if (IsAscii(prLinha)) return;
  size_t wPos = 0;
  while (wPos < prLinha.size()) {
    FInicios.push_back(static_cast<uint32_t>(wPos));
    NextUtf8Char(prLinha, wPos);
  }
  FInicios.push_back(static_cast<uint32_t>(prLinha.size()));
}

std::string_view TLinhaPosicional::Campo(int prPos, int prTam) const {
  if (prPos < 1) prPos = 1;
  if (prTam <= 0) return {};
  const int64_t wInicio = int64_t(prPos) - 1, wFim = wInicio + prTam;
  if (FInicios.empty()) {
    if (wInicio >= int64_t(FLinha.size())) return {};
    return FLinha.substr(size_t(wInicio), size_t(prTam));
  }
  const int64_t wChars = int64_t(FInicios.size()) - 1;
  if (wInicio >= wChars) return {};
  const size_t a = FInicios[size_t(wInicio)], b = FInicios[size_t(std::min(wFim, wChars))];
  return FLinha.substr(a, b - a);
}

bool ArquivoSemConteudo(const std::string& prArquivo) {
  std::string wInicio;
  return ObjNFSeImport_Leitura_::InicioArquivo(prArquivo, wInicio) && wInicio.empty();
}

void TObjNFSeImport::AddErroArquivo(const std::string& prMotivo, const std::string& prEntrada) {
  using namespace ObjNFSeImport_Leitura_;
  // A file that holds nothing, or an XML layout's file without markup, failed in the reader's
  // words: it is no file that failed, but one without notes of the layout.
  std::string wInicio;
  const bool wLido = FTrazConteudoArquivo ? (wInicio = InicioTexto(prEntrada), true) : InicioArquivo(prEntrada, wInicio);
  if (wLido && (wInicio.empty() || ((FFormatoImp == tfXML || FFormatoImp == tfXMLX) && TextoSemMarcacaoXML(wInicio)))) {
    AddSemNotas(prEntrada);
    return;
  }
  AddMensagemRecusa("Ocorreu erro " + prMotivo + " ao extrair dados do arquivo: " +
                    (FTrazConteudoArquivo ? std::string(cConteudo) : prEntrada));
}

std::string TObjNFSeImport::TextoSemNotas(const std::string& prEntrada) const {
  return "Nenhuma nota deste leiaute no arquivo: " + (FTrazConteudoArquivo ? std::string(cConteudo) : prEntrada);
}

void TObjNFSeImport::AddSemNotas(const std::string& prEntrada) { AddMensagemRecusa(TextoSemNotas(prEntrada)); }

void TObjNFSeImport::AddRecusa(const ECampoNFSe& prErro, const std::string& prOnde) {
  AddMensagemRecusa(std::string(prErro.what()) + " - " + prOnde + " não importada do arquivo: " + FArquivoAtual);
}


// ---- the format loops

void TObjNFSeImport::ExtrairDadosUnificado(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                           TListaNotasNFSe& prCanceladas) {
  switch (FFormatoImp) {
    case tfXML:
      PreencheDadosXML(prNotas, prPessoas, prCanceladas);
      break;
    case tfTXT:
      PreencheDadosTXT(prNotas, prPessoas, prCanceladas);
      break;
    case tfXMLX:
      PreencheDadosXMLX(prNotas, prPessoas, prCanceladas);
      break;
    case tfCSV:
      PreencheDadosCSV(prNotas, prPessoas, prCanceladas);
      break;
    default:
      break;
  }
}

void TObjNFSeImport::PreencheDadosXML(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      TListaNotasNFSe& prCanceladas) {
  LoopDocumento(false, prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport::PreencheDadosXMLX(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                       TListaNotasNFSe& prCanceladas) {
  LoopDocumento(true, prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport::PreencheDadosTXT(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      TListaNotasNFSe& prCanceladas) {
  LoopLinhas(false, prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImport::PreencheDadosCSV(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      TListaNotasNFSe& prCanceladas) {
  LoopLinhas(true, prNotas, prPessoas, prCanceladas);
}

// The document loop (names as written, prefix included) and the XMLX loop (local names, without
// regard to case): a fresh document per file.
void TObjNFSeImport::LoopDocumento(bool prXMLX, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                   TListaNotasNFSe& prCanceladas) {
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string(cConteudo) : wEntrada);
    FNotasNoArquivo = 0;
    try {
      TXMLX_Doc wDoc;
      wDoc.SetIgnoreDecode(GetIgnoreDecode());
      if (FTrazConteudoArquivo) {
        wDoc.LoadFromText(wEntrada);
      } else {
        ConfereTamanho(wEntrada);
        std::string wMotivo;
        if (!pCarregaArquivoXML(wDoc, wEntrada, false, &wMotivo)) throw Exception(wMotivo);
      }
      std::vector<TXMLX_Node*> wNotas;
      if (prXMLX) {
        wNotas = wDoc.GetListNodes(FNodeXML, true);
      } else {
        if (SameText(wDoc.FNode->NomeQualificado(), FNodeXML)) wNotas.push_back(wDoc.FNode);
        pListaNodes(wDoc.FNode, FNodeXML, wNotas);
      }
      FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
      if (!prXMLX && wNotas.empty() && FTentar_Abrasf) LeCompNfseDocumento(wDoc, prNotas, prPessoas, prCanceladas);
      for (size_t i = 0; i < wNotas.size(); ++i) {
        FNotaAtual.clear();
        if (!prXMLX) ++FNotasNoArquivo;
        try {
          if (prXMLX)
            pAdicionaNotaXMLX(wNotas[i], prNotas, prCanceladas, prPessoas);
          else
            pAdicionaNotaXML(wNotas[i], prNotas, prCanceladas, prPessoas);
        } catch (const ECampoNFSe& e) {
          AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(i + 1) : FNotaAtual));
        }
        if (FOnProgress) FOnProgress(wEntrada, 0, static_cast<int>(i) + 1);
      }
      if (prXMLX) FNotasNoArquivo = static_cast<int>(wNotas.size());
      if (FNotasNoArquivo == 0) AddSemNotas(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

void TObjNFSeImport::LeCompNfseDocumento(TXMLX_Doc& prDoc, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                         TListaNotasNFSe& prCanceladas) {
  std::vector<TXMLX_Node*> wAbrasf;
  if (SameText(prDoc.FNode->NomeQualificado(), "CompNfse")) wAbrasf.push_back(prDoc.FNode);
  pListaNodes(prDoc.FNode, "CompNfse", wAbrasf);
  TOpcoesAbrasfDocumento o;
  o.Complemento = wComplementoAbrasf;
  o.NameSpace = "tc:";
  o.CNPJEmpresa = SoNumeros(FCNPJEmpresa);
  o.Serie = FSerie;
  o.Produto = FProduto;
  o.ManterNRDocOriginal = FManterNRDocOriginal;
  int wChave = prNotas.Count();
  for (size_t i = 0; i < wAbrasf.size(); ++i) {
    FNotaAtual.clear();
    ++FNotasNoArquivo;
    try {
      pAdicionaNotaAbrasf(*this, wAbrasf[i], wChave, prNotas, prPessoas, prCanceladas, o);
    } catch (const ECampoNFSe& e) {
      AddRecusa(e, "nota " + std::to_string(i + 1));
    }
  }
}

void TObjNFSeImport::LoopDocumentosProprio(
    const std::function<void(TXMLX_Doc& prDoc, const std::string& prEntrada)>& prLeitura) {
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string(cConteudo) : wEntrada);
    FNotasNoArquivo = 0;
    try {
      TXMLX_Doc wDoc;
      if (FTrazConteudoArquivo) {
        wDoc.LoadFromText(wEntrada);
      } else {
        ConfereTamanho(wEntrada);
        const std::string wBytes = ReadFileBytes(wEntrada);
        const std::string wInicio = LowerCase(wBytes.substr(0, 200));
        const size_t d = wInicio.find("<?xml");
        if (d != std::string::npos && wInicio.find("encoding", d) != std::string::npos) {
          std::string wMotivo;
          if (!pCarregaArquivoXML(wDoc, wEntrada, false, &wMotivo)) throw Exception(wMotivo);
        } else {
          // No declared encoding: UTF-8 when the bytes are, else ISO-8859-1 (read as its superset).
          wDoc.LoadFromText(DecodeText(wBytes, teAuto));
        }
      }
      if (!wDoc.Active()) throw Exception("documento vazio");
      prLeitura(wDoc, wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

void TObjNFSeImport::LeNota(int prIndice, const std::function<void()>& prLe) {
  FNotaAtual.clear();
  ++FNotasNoArquivo;
  try {
    prLe();
  } catch (const ECampoNFSe& e) {
    AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(prIndice + 1) : FNotaAtual));
  }
}

void TObjNFSeImport::LeNotas(const std::vector<TXMLX_Node*>& prNotas, const std::function<void(TXMLX_Node*)>& prLe) {
  for (size_t i = 0; i < prNotas.size(); ++i) LeNota(static_cast<int>(i), [&] { prLe(prNotas[i]); });
}

bool TObjNFSeImport::RetiraArquivosSemCNPJEmpresa() {
  if (!FListArqs) return false;
  const std::string wEmpresa = SoNumeros(FCNPJEmpresa);
  bool r = false;
  for (auto it = FListArqs->begin(); it != FListArqs->end();) {
    std::string wTexto;
    try {
      wTexto = TextoEntrada(it->FTexto);
    } catch (const std::exception&) {
      wTexto = it->FTexto;
    }
    if (!wEmpresa.empty() && wTexto.find(wEmpresa) != std::string::npos) {
      r = true;
      ++it;
      continue;
    }
    if (FMensagens) AddMensagemRecusaArquivo(MsgArquivoNaoPertenceNFSe(it->FTexto));
    it = FListArqs->erase(it);
  }
  return r;
}

void TObjNFSeImport::LeRegistroNota(std::string prChave, TNF_SERV&& prNota) {
  FRegistro.Lido = true;
  FRegistro.Chave = std::move(prChave);
  FRegistro.Nota = std::move(prNota);
}

void TObjNFSeImport::GuardaNotaDoRegistro(TListaNotasNFSe& prNotas) {
  if (FRegistro.Lido) prNotas.Obtem(FRegistro.Chave) = std::move(FRegistro.Nota);
  DescartaNotaDoRegistro();
}

void TObjNFSeImport::DescartaNotaDoRegistro() {
  FRegistro.Lido = false;
  FRegistro.Chave.clear();
  FRegistro.Nota = TNF_SERV();
}

void TObjNFSeImport::LoopLinhas(bool prCSV, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                TListaNotasNFSe& prCanceladas) {
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string(cConteudo) : wEntrada);
    FNotasNoArquivo = 0;
    try {
      const std::string wTexto = TextoEntrada(wEntrada);
      const std::vector<std::string> wLinhas = LinhasArquivoNFSe(prCSV ? wTexto : fConversaoEncoding(wTexto));
      int wNaoVazias = 0;
      for (const std::string& l : wLinhas)
        if (!Trim(l).empty()) ++wNaoVazias;
      FQtdNFSeArq = wNaoVazias - 1;
      DescartaNotaDoRegistro();
      for (size_t i = 0; i < wLinhas.size(); ++i) {
        FNotaAtual.clear();
        try {
          if (prCSV)
            pAdicionaNotaCSV(wLinhas[i], prNotas, prCanceladas, prPessoas);
          else
            pAdicionaNotaTXT(wLinhas[i], prNotas, prCanceladas, prPessoas);
        } catch (const ECampoNFSe& e) {
          DescartaNotaDoRegistro();
          AddRecusa(e, "linha " + std::to_string(i + 1) + (FNotaAtual.empty() ? "" : " (nota " + FNotaAtual + ")"));
        }
      }
      GuardaNotaDoRegistro(prNotas);
      if (FNotasNoArquivo == 0) AddSemNotas(wEntrada);
    } catch (const std::exception& e) {
      DescartaNotaDoRegistro();
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

// ---- the XMLX base

void TObjNFSeImportXMLX::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  if (FFormatoImp == tfTXT || FFormatoImp == tfSeparador)
    CarregarTXT(prNotas, prPessoas, prCanceladas);
  else if (FFormatoImp == tfXML || FFormatoImp == tfXMLX)
    CarregarXML(prNotas, prPessoas, prCanceladas, "");
}

void TObjNFSeImportXMLX::ExtraiXML_Pulvo(const std::string& prConteudo, TListaNotasNFSe& prNotas,
                                         TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                                         const std::string& prCNPJEmpresa) {
  FCNPJEmpresa = prCNPJEmpresa;
  CarregarXML(prNotas, prPessoas, prCanceladas, prConteudo);
}

void TObjNFSeImportXMLX::CarregarTXT(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                     TListaNotasNFSe& prCanceladas) {
  LoopLinhas(false, prNotas, prPessoas, prCanceladas);
}

void TObjNFSeImportXMLX::CarregarXML(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                     TListaNotasNFSe& prCanceladas, const std::string& prConteudo) {
  std::vector<std::string> wEntradas = prConteudo.empty() ? EntradasLeitura() : std::vector<std::string>{cConteudo};
  for (const std::string& wEntrada : wEntradas) {
    SetArquivoAtual(wEntrada);
    try {
      TXMLX_Doc wDoc;
      wDoc.SetIgnoreDecode(GetIgnoreDecode());
      if (FOnEhNFTS) FTrataNFTS = FOnEhNFTS(wEntrada);
      if (!prConteudo.empty()) {
        wDoc.LoadFromText(prConteudo);
      } else if (FTrazConteudoArquivo) {
        wDoc.LoadFromText(wEntrada);
      } else {
        // A fragment (no declaration, or always with FAddMainNode) is read inside the main element;
        // the file itself is never written.
        const std::string wTexto = TextoEntrada(wEntrada);
        if ((!TemSemCaixa(wTexto, "<?xml") || FAddMainNode) && !TemSemCaixa(wTexto, "<listageralkvt>"))
          wDoc.LoadFromText("<ListaGeralKVT>\n" + std::string(SemDeclaracao(wTexto)) + "\n</ListaGeralKVT>");
        else
          wDoc.LoadFromText(SemDeclaracao(wTexto));
      }
      VerificarNoPrincipal(wDoc.FNode);
      const bool wCaso = FListaNodeCaseSensitive;
      bool wAchou = false;
      FNotasNoArquivo = 0;
      auto Entrega = [&](TXMLX_Node* n, size_t i) {
        FNotaAtual.clear();
        ++FNotasNoArquivo;
        try {
          pAdicionaNotaXML(n, prNotas, prCanceladas, prPessoas);
        } catch (const ECampoNFSe& e) {
          AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(i + 1) : FNotaAtual));
        }
      };
      if (!FNodeXMLPai.empty()) {
        const auto wPais = wDoc.GetListNodes(FNodeXMLPai, !wCaso);
        for (size_t i = 0; i < wPais.size(); ++i) {
          if (LowerCase(FNodeXMLPai) != "listageralkvt") {
            wAchou = true;
          } else {
            // The main element around a text that is no XML (an empty file, a file of another
            // layout's text) holds no element: it is no note.
            if (wPais[i]->ChildCount() == 0) continue;
            const auto wNotas = wDoc.GetListNodes(FNodeXML, !wCaso);
            wAchou = wNotas.empty() || wPais.size() >= wNotas.size();
          }
          Entrega(wPais[i], i);
        }
      }
      if (!wAchou) {
        const auto wNotas = wDoc.GetListNodes(FNodeXML, !wCaso);
        FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
        if (!wNotas.empty()) {
          for (size_t i = 0; i < wNotas.size(); ++i) Entrega(wNotas[i], i);
        } else if (FTentar_Abrasf) {
          // No note of the layout: the Abrasf notes of the file, under this parser's settings.
          int wChave = prNotas.Count();
          const auto wAbrasf = wDoc.GetListNodes("CompNfse", true);
          // The notes that name the company neither as provider nor as taker: the file is another
          // company's when all of them are; otherwise they are left out alone.
          std::vector<std::string> wOutraEmpresa;
          for (size_t i = 0; i < wAbrasf.size(); ++i) {
            FNotaAtual.clear();
            ++FNotasNoArquivo;
            try {
              pAdicionaNotaAbrasf_XMLX(this, wAbrasf[i], wChave, prNotas, prPessoas, prCanceladas, false, 0, false,
                                       FCNPJEmpresa, &wOutraEmpresa, "");
            } catch (const ECampoNFSe& e) {
              AddRecusa(e, "nota " + std::to_string(i + 1));
            }
          }
          if (wOutraEmpresa.size() == wAbrasf.size())
            FListaIncons.insert(FListaIncons.end(), wOutraEmpresa.begin(), wOutraEmpresa.end());
          else
            for (const std::string& m : wOutraEmpresa) FRecusasIncons.erase(m);
        } else {
          for (const std::string& wNome : FListaNodes) {
            const auto w = wDoc.GetListNodes(wNome, !wCaso);
            if (w.empty()) continue;
            for (size_t i = 0; i < w.size(); ++i) Entrega(w[i], i);
            break;
          }
        }
      }
      if (FNotasNoArquivo == 0) AddSemNotas(wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
  SetDadosFinais(prNotas, prPessoas, prCanceladas);
}

}  // namespace escrita
