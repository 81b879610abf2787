#include "import/sintegra/uRegistrosSintegra.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "import/sintegra/uCadProDBMGR.h"
#include "import/sintegra/uCampoSintegra.h"
#include "import/sintegra/uDaoSQLSintegra.h"
#include "import/sintegra/uExportacaoSintegraDBMGR.h"
#include "import/sintegra/uLeiauteSintegra.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uRegistrosSintegra_ {

std::string Digitos(const std::string& prTexto) { return SoNumeros(Trim(prTexto)); }

// A number of the file as text (an integer column read as its digits).
std::string TextoColuna(TDAOFactory* prDAO, const char* prCampo) { return TDAOFactory::CampoTexto(prDAO, prCampo); }

// The lines of a sorted list into the file.
void EscreveLista(std::ostream& prSaida, const TStringList* prLista) {
  if (!prLista) return;
  for (int i = 0; i < prLista->Count(); ++i) prSaida << TLinhasArquivo::TextoDoArquivo((*prLista)[i]);
}

// A new temporary file without a name (removed by the system when it is closed or the process ends,
// however it ends) in the temporary folder; where the folder's system cannot make one, a named one
// removed right after it is opened.
std::FILE* ArquivoTemporarioAnonimo() {
  std::error_code e;
  std::string wPasta = std::filesystem::temp_directory_path(e).string();
  if (e || wPasta.empty()) wPasta = "/tmp";
  int wFd = open(wPasta.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (wFd < 0) {
    std::string wModelo = (std::filesystem::path(wPasta) / "sintegra_XXXXXX").string();
    std::vector<char> wNome(wModelo.begin(), wModelo.end());
    wNome.push_back('\0');
    wFd = mkostemp(wNome.data(), O_CLOEXEC);
    if (wFd >= 0) unlink(wNome.data());
  }
  std::FILE* w = wFd >= 0 ? fdopen(wFd, "w+b") : nullptr;
  if (!w) {
    const std::string wMotivo = std::strerror(errno);
    if (wFd >= 0) close(wFd);
    throw Exception("Não foi possível criar um arquivo temporário em \"" + wPasta + "\": " + wMotivo + ".");
  }
  return w;
}

// The pairs of register 90 a line holds (positions 31 to 120; 121 to 125 stay blank).
constexpr int cPares90 = 9;

// The phone of a contact: with 9 digits the area code in 3 and the 9 digits, otherwise the area
// code in 4 and 8 digits.
std::string Telefone(const std::string& prDDD, const std::string& prFone) {
  const std::string wFone = Digitos(prFone);
  const std::string wDDD = Digitos(prDDD);
  if (wFone.size() == 9) return TCampoSintegra::Numerico(wDDD, 3) + TCampoSintegra::Numerico(wFone, 9);
  return TCampoSintegra::Numerico(wDDD, 4) +
         TCampoSintegra::Numerico(TDigitosTelefone::GetFone(wFone, "0", 8), 8);
}

}  // namespace uRegistrosSintegra_

using namespace uRegistrosSintegra_;

namespace uRegistrosSintegra_ {
// The pieces (first position from 1, length) of two lines compared in order.
int ComparaPartes(std::string_view prS1, std::string_view prS2, std::initializer_list<std::pair<int, int>> prPartes) {
  for (const auto& [wIni, wQtd] : prPartes) {
    const auto p = [&](std::string_view s) {
      return s.size() >= static_cast<size_t>(wIni) ? s.substr(wIni - 1, wQtd) : std::string_view();
    };
    if (const int w = p(prS1).compare(p(prS2)); w != 0) return w < 0 ? -1 : 1;
  }
  return 0;
}
}  // namespace uRegistrosSintegra_

size_t TChavesVistas::Posicao(std::string_view prChave) const {
  const size_t wMascara = FTabela.size() - 1;
  for (size_t i = std::hash<std::string_view>()(prChave) & wMascara;; i = (i + 1) & wMascara)
    if (FTabela[i] == 0 || Chave(FTabela[i] - 1) == prChave) return i;
}

void TChavesVistas::Cresce() {
  std::vector<uint32_t> wTabela(FTabela.empty() ? 64 : FTabela.size() * 2, 0);
  FTabela.swap(wTabela);
  for (uint32_t i = 0; i < FChaves.size(); ++i) FTabela[Posicao(Chave(i))] = i + 1;
}

bool TChavesVistas::Contem(std::string_view prChave) const {
  return !FTabela.empty() && FTabela[Posicao(prChave)] != 0;
}

bool TChavesVistas::Marca(std::string_view prChave) {
  // At most half the table taken, so that a search ends soon.
  if ((FChaves.size() + 1) * 2 > FTabela.size()) Cresce();
  const size_t i = Posicao(prChave);
  if (FTabela[i] != 0) return false;
  FChaves.emplace_back(static_cast<uint32_t>(FTexto.size()), static_cast<uint32_t>(prChave.size()));
  FTexto.append(prChave);
  FTabela[i] = static_cast<uint32_t>(FChaves.size());
  return true;
}

TLinhasArquivo::~TLinhasArquivo() { Clear(); }

std::string TLinhasArquivo::TextoDoArquivo(const std::string& prLinha) {
  return EncodeText(Utf8SomenteWin1252(prLinha), teWindows1252) + "\r\n";
}

int TLinhasArquivo::Add(const std::string& prLinha, std::string_view prTipo) {
  if (!FArquivo) FArquivo = ArquivoTemporarioAnonimo();
  const std::string w = TextoDoArquivo(prLinha);
  if (std::fwrite(w.data(), 1, w.size(), FArquivo) != w.size())
    throw Exception(std::string("Não foi possível gravar as linhas do arquivo num arquivo temporário: ") +
                    std::strerror(errno) + ".");
  FBytes += static_cast<long long>(w.size());
  if (FContagem) FContagem->Soma(prTipo.empty() ? std::string_view(FTipo) : prTipo);
  return FQtd++;
}

bool TLinhasArquivo::Confere(long long prInicio, const std::string& prTexto) const {
  if (!FArquivo || prInicio < 0 || prInicio + static_cast<long long>(prTexto.size()) > FBytes) return false;
  if (std::fflush(FArquivo) != 0)
    throw Exception(std::string("Não foi possível ler as linhas do arquivo de um arquivo temporário: ") +
                    std::strerror(errno) + ".");
  std::string w(prTexto.size(), '\0');
  const ssize_t n = pread(fileno(FArquivo), w.data(), w.size(), static_cast<off_t>(prInicio));
  if (n < 0)
    throw Exception(std::string("Não foi possível ler as linhas do arquivo de um arquivo temporário: ") +
                    std::strerror(errno) + ".");
  return static_cast<size_t>(n) == w.size() && w == prTexto;
}

void TLinhasArquivo::CopiaPara(std::ostream& prSaida) const {
  if (!FArquivo) return;
  if (std::fflush(FArquivo) != 0 || std::fseek(FArquivo, 0, SEEK_SET) != 0)
    throw Exception(std::string("Não foi possível ler as linhas do arquivo de um arquivo temporário: ") +
                    std::strerror(errno) + ".");
  char wBloco[1 << 16];
  size_t n = 0;
  while ((n = std::fread(wBloco, 1, sizeof wBloco, FArquivo)) > 0) prSaida.write(wBloco, static_cast<std::streamsize>(n));
  const bool wErro = std::ferror(FArquivo) != 0;
  std::fseek(FArquivo, 0, SEEK_END);
  if (wErro) throw Exception("Não foi possível ler as linhas do arquivo de um arquivo temporário.");
}

void TLinhasArquivo::Clear() {
  if (FArquivo) std::fclose(FArquivo);
  FArquivo = nullptr;
  FQtd = 0;
  FBytes = 0;
}

int TStringList88C::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  return ComparaPartes(prS1, prS2, {{4, 14}, {20, 3}, {23, 6}, {33, 3}});
}
int TStringList88D::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  return ComparaPartes(prS1, prS2, {{4, 41}, {46, 8}});
}
int TStringList88E::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  return ComparaPartes(prS1, prS2, {{4, 42}});
}
int TStringList88T::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  return ComparaPartes(prS1, prS2, {{4, 13}, {26, 13}});
}

int TStringListSintegra::CompareStrings(std::string_view prS1, std::string_view prS2) const {
  const std::string_view a = prS1.size() > 30 ? prS1.substr(30, 8) : std::string_view();
  const std::string_view b = prS2.size() > 30 ? prS2.substr(30, 8) : std::string_view();
  const int w = a.compare(b);
  return w < 0 ? -1 : w > 0 ? 1 : 0;
}

TRegistros::TRegistros(TComponent* prOwner, int prFinalidade, int prIdentificacaoNat, int prExportar, int prContato,
                       TDateTime prDataIni, TDateTime prDataFim, TEdit_Codigo_Search_KVT* prCodEmp, bool prNaoExporta,
                       TDateTime prDataInv)
    : TComponent(prOwner) {
  FDaoSQL = new TDaoSQL(this, prFinalidade, prIdentificacaoNat, prExportar, prContato, prDataIni, prDataFim, prCodEmp,
                        prNaoExporta, prDataInv);
  CriaStringLists();
}

TRegistros::~TRegistros() { DestroyStringLists(); }

void TRegistros::CriaStringLists() {
  // Compared as they are: the keys of register 54 and the codes of register 75 are upper-cased when
  // built, so that they match without regard to case.
  for (TChavesVistas** p : {&F54Add, &F54AddChave, &F75Add, &F85Add, &F88Add, &F77Add}) *p = new TChavesVistas;
  FLinhasSomadas.clear();
  FOrdemSomadas.clear();
  FDocumentoSomado.clear();
  FLinhas90.clear();
  F50Vistas.clear();
  FContagem.Clear();
  // Each list counts its lines under the register type register 90 totals them by.
  const std::pair<TLinhasArquivo**, const char*> wListas[] = {
      {&Flista1011, "10"}, {&Flista50, "50"}, {&Flista51, "51"}, {&Flista53, "53"}, {&FLista54, "54"},
      {&FLista60, "60"},   {&FLista61, "61"}, {&FLista70, "70"}, {&FLista71, "71"}, {&FLista74, "74"},
      {&FLista75, "75"},   {&FLista76, "76"}, {&FLista77, "77"}, {&FLista85, "85"}, {&FLista86, "86"}};
  for (const auto& [p, wTipo] : wListas) *p = new TLinhasArquivo(&FContagem, wTipo);
  Flista88M = new TStringListSintegra;
  Flista88C = new TStringList88C;
  Flista88D = new TStringList88D;
  Flista88E = new TStringList88E;
  Flista88T = new TStringList88T;
}

void TRegistros::DestroyStringLists() {
  for (TChavesVistas** p : {&F54Add, &F54AddChave, &F75Add, &F85Add, &F88Add, &F77Add}) {
    delete *p;
    *p = nullptr;
  }
  delete Flista88C;
  Flista88C = nullptr;
  delete Flista88D;
  Flista88D = nullptr;
  delete Flista88E;
  Flista88E = nullptr;
  delete Flista88T;
  Flista88T = nullptr;
  delete Flista88M;
  Flista88M = nullptr;
  for (TLinhasArquivo** p : {&Flista1011, &FLista75, &Flista50, &Flista51, &Flista53, &FLista54, &FLista60, &FLista61,
                             &FLista70, &FLista71, &FLista76, &FLista77, &FLista74, &FLista85, &FLista86}) {
    delete *p;
    *p = nullptr;
  }
  FLinhasSomadas.clear();
  FOrdemSomadas.clear();
  FDocumentoSomado.clear();
  FLinhas90.clear();
  F50Vistas.clear();
  FContagem.Clear();
}

std::vector<TLinhasArquivo*> TRegistros::Listas() const {
  return {Flista1011, Flista50, Flista51, Flista53, FLista54, FLista60, FLista61, FLista70,
          FLista71,   FLista74, FLista75, FLista76, FLista77, FLista85, FLista86};
}

std::vector<TStringList*> TRegistros::Listas88() const { return {Flista88C, Flista88D, Flista88E, Flista88T, Flista88M}; }

std::string TRegistros::Monta(const arquivo::fixo::TRegistro& prRegistro,
                              std::initializer_list<arquivo::fixo::TValor> prValores) {
  std::vector<arquivo::fixo::TCampoRecusado> wRecusados;
  std::string w = arquivo::fixo::Linha(prRegistro, prValores, &wRecusados);
  for (const auto& r : wRecusados) {
    const bool wQtd = r.Campo->Tipo == arquivo::fixo::tfQuantidade;
    std::string wMsg = r.Valor < Currency() ? (wQtd ? "Quantidade negativa" : "Valor negativo")
                                            : (wQtd ? "Quantidade maior que o campo" : "Valor maior que o campo");
    wMsg += " (" + r.Valor.ToFixed(r.Campo->Casas, ',') + ") no registro " + prRegistro.Codigo;
    if (!FDocumentoAtual.empty()) wMsg += ", documento " + FDocumentoAtual;
    wMsg += std::string(", campo ") + r.Campo->Nome + (wQtd ? ": gravada como zero!" : ": gravado como zero!");
    AddInconsistencia(wMsg);
  }
  return w;
}

void TRegistros::Adiciona(TLinhasArquivo* prLista, const arquivo::fixo::TRegistro& prRegistro,
                          std::initializer_list<arquivo::fixo::TValor> prValores) {
  prLista->Add(Monta(prRegistro, prValores));
}

void TRegistros::Adiciona(TStringList* prLista, const arquivo::fixo::TRegistro& prRegistro,
                          std::initializer_list<arquivo::fixo::TValor> prValores) {
  prLista->Add(Monta(prRegistro, prValores));
  FContagem.Soma("88");
}

void TRegistros::SetClearVariaveis() {
  DestroyStringLists();
  CriaStringLists();
}

bool TRegistros::Grava50(const std::string& prLinha, bool prSoUmaVez) {
  const size_t h = std::hash<std::string_view>()(prLinha);
  if (prSoUmaVez) {
    const std::string wTexto = TLinhasArquivo::TextoDoArquivo(prLinha);
    for (auto [a, b] = F50Vistas.equal_range(h); a != b; ++a)
      if (Flista50->Confere(a->second, wTexto)) return false;
  }
  F50Vistas.emplace(h, Flista50->Bytes());
  Flista50->Add(prLinha);
  return true;
}

void TRegistros::AddInconsistencia(const std::string& prMsg) {
  if (auto* w = dynamic_cast<TExportacaoSintegraMGR*>(FDAOExportacaoMGR)) w->AddMensagem(prMsg);
}

// ---- shared routines ---------------------------------------------------------------------------

std::string TRegistros::GetCampoVlrSintegra(Currency prVlr, int prQtdPos, int prCodSitNF, std::string_view prRegistro,
                                            std::string_view prCampo) {
  const Currency wValor = TVerificaoNotasCanceladas::IsCancelada(prCodSitNF) ? Currency() : prVlr;
  std::string w;
  if (!TCampoSintegra::Valor(wValor, prQtdPos, w)) {
    std::string wMsg = wValor < Currency() ? "Valor negativo" : "Valor maior que o campo";
    wMsg += " (" + wValor.ToFixed(2, ',') + ")";
    if (!prRegistro.empty()) wMsg += " no registro " + std::string(prRegistro);
    if (!FDocumentoAtual.empty()) wMsg += ", documento " + FDocumentoAtual;
    if (!prCampo.empty()) wMsg += ", campo " + std::string(prCampo);
    wMsg += ": gravado como zero!";
    AddInconsistencia(wMsg);
  }
  return w;
}

std::string TRegistros::fRetornaNrDocumento(const std::string& prNrDoc, int prPosicoes) {
  return TCampoSintegra::Numerico(Trim(prNrDoc), prPosicoes);
}

std::string TRegistros::fGetCodigoProduto(int prCodProd, int prTamanho) {
  std::string w;
  TCadProMGR* wCad = FDaoSQL->GetCadProDAO();
  if (wCad && wCad->LocalizaProduto(FEmpAtu, std::to_string(prCodProd))) w = Trim(wCad->CampoTexto("BDCODSAIDA"));
  if (w.empty()) w = std::to_string(prCodProd);
  const int wQtd = TCampoSintegra::Caracteres(w);
  if (wQtd > prTamanho) w = TCampoSintegra::Numerico(w, prTamanho);
  return w;
}

std::string TRegistros::getTipoLancamentoDocumento(int prCODSITNF) {
  switch (prCODSITNF) {
    case 1:
    case 7:
      return "E";
    case 2:
      return "S";
    case 3:
      return "X";
    case 4:
      return "2";
    case 5:
      return "4";
    default:
      return "N";
  }
}

bool TRegistros::GetValidaMG(TDAOFactory* prDataSet) {
  if (!prDataSet || UpperCase(TDAOFactory::CampoTexto(FDaoSQL->GetEmpresa(), "BDSIGLAUF")) != "MG") return false;
  if (std::string(prDataSet->ClassName()) != "TLancamentoEntradaMGR") return false;
  return prDataSet->CampoMoeda("BDVLRST") > Currency() || prDataSet->CampoMoeda("BDICMSRETENT") > Currency();
}

std::string TRegistros::GetCampoQtdSintegra(Currency prQtd, int prQtdPos, std::string_view prRegistro,
                                            std::string_view prCampo) {
  std::string w;
  if (!arquivo::fixo::Valor(prQtd, prQtdPos, 3, w)) {
    std::string wMsg = prQtd < Currency() ? "Quantidade negativa" : "Quantidade maior que o campo";
    wMsg += " (" + prQtd.ToFixed(3, ',') + ")";
    if (!prRegistro.empty()) wMsg += " no registro " + std::string(prRegistro);
    if (!FDocumentoAtual.empty()) wMsg += ", documento " + FDocumentoAtual;
    if (!prCampo.empty()) wMsg += ", campo " + std::string(prCampo);
    AddInconsistencia(wMsg + ": gravada como zero!");
  }
  return w;
}

// ---- registers 10 and 11 -------------------------------------------------------------------------

void TRegistros::getDadosContribuite() { GetREG10(); }

void TRegistros::GetREG10() {
  TDAOFactory* e = FDaoSQL->GetEmpresa();
  const int wAno = FRefAtu / 100, wMes = FRefAtu % 100;
  std::string wNome = TextoColuna(e, "BDNOMEMP");
  for (char& c : wNome)
    if (c == '\'') c = ' ';
  static const char* const cFinalidade[] = {"1", "2", "5"};
  const int wFin = FDaoSQL->GetFinalidade();
  // The fax: its area code in 2 and its number in 8.
  const std::string wFax = TCampoSintegra::Numerico(Digitos(TextoColuna(e, "BDDDDFAXEMP")), 2) +
                           TCampoSintegra::Numerico(TDigitosTelefone::GetFone(TextoColuna(e, "BDFAXEMP"), "0", 8), 8);
  Flista1011->Add(Monta(sintegra::cReg10,
                        {Digitos(TextoColuna(e, "BDCNPJEMP")), Digitos(TextoColuna(e, "BDIEEMP")), wNome,
                         TextoColuna(e, "BDNOMCID"), TextoColuna(e, "BDSIGLAUF"), wFax, FRefAtu * 100 + 1,
                         FRefAtu * 100 + (FRefAtu > 0 ? DaysInAMonth(wAno, wMes) : 0), "3",
                         std::to_string(FDaoSQL->GetIdentificacaoNat() + 1),
                         wFin >= 0 && wFin <= 2 ? cFinalidade[wFin] : "1"}),
                  "10");
  GetREG11();
}

void TRegistros::GetREG11() {
  TDAOFactory* e = FDaoSQL->GetEmpresa();
  const bool wSocio = FDaoSQL->GetContato() == 1;
  const std::string wContato = wSocio ? TextoColuna(e, "BDNOMSOC") : TextoColuna(e, "BDNOMECONT");
  const std::string wFone = wSocio ? Telefone(TextoColuna(e, "BDDDSOC"), TextoColuna(e, "BDTELRESSOC"))
                                   : Telefone(TextoColuna(e, "BDDDDCONT"), TextoColuna(e, "BDFONECONT"));
  Flista1011->Add(Monta(sintegra::cReg11,
                        {TextoColuna(e, "BDLOGREMP") + " " + TextoColuna(e, "BDENDEMP"),
                         Copy(Digitos(TextoColuna(e, "BDNUMEMP")), 1, 5), TextoColuna(e, "BDCOMPLEMP"),
                         TextoColuna(e, "BDBAIEMP"), Digitos(TextoColuna(e, "BDCEPEMP")), wContato, wFone}),
                  "11");
}

// ---- register 90 and the order of the lines ------------------------------------------------------

void TRegistros::GetREG90() {
  DescarregaLinhasSomadas();
  FLinhas90.clear();
  // Registers 88 (88C, 88D, 88E and 88T, then the 88SME/88SMS lines of MG), each list sorted.
  for (TStringList* l : Listas88()) l->Sort();
  // Every type the file holds but 10, 11 and 90, in the order of the types, with its lines; then
  // 99 with every line of the file, the lines of register 90 included.
  std::vector<std::pair<std::string, int>> wPares;
  for (const auto& [wTipo, wQtd] : FContagem.Ordenados())
    if (wTipo != "10" && wTipo != "11" && wQtd > 0) wPares.emplace_back(wTipo, wQtd);
  const int wQtd90 = static_cast<int>(wPares.size() + 1 + cPares90 - 1) / cPares90;
  wPares.emplace_back("99", FContagem.Total() + wQtd90);
  TDAOFactory* e = FDaoSQL->GetEmpresa();
  for (size_t i = 0; i < wPares.size(); i += cPares90) {
    std::string wTotais;
    for (size_t k = i; k < wPares.size() && k < i + cPares90; ++k)
      wTotais += TCampoSintegra::Numerico(wPares[k].first, 2) + TCampoSintegra::Numerico(wPares[k].second, 8);
    FLinhas90.push_back(Monta(sintegra::cReg90, {Digitos(TextoColuna(e, "BDCNPJEMP")),
                                                 Digitos(TextoColuna(e, "BDIEEMP")), wTotais, wQtd90}));
  }
}

bool TRegistros::GetTemDados() const {
  return FContagem.Total() > FContagem.Quantidade("10") + FContagem.Quantidade("11");
}

void TRegistros::EscreveArquivo(std::ostream& prSaida) const {
  for (const TLinhasArquivo* l : Listas())
    if (l) l->CopiaPara(prSaida);
  for (const TStringList* l : Listas88()) EscreveLista(prSaida, l);
  for (const std::string& l : FLinhas90) prSaida << TLinhasArquivo::TextoDoArquivo(l);
}

}  // namespace escrita
