// The record-based readers (a note record, then records of its withholdings, items or parties):
// a refused note record followed by its sub-records, or a note whose sub-record is refused, leaves
// nothing of that note and never changes another note of the file.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_ISISSCosmopolisGenerativa.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

namespace escrita::teste {
namespace RegistrosRecusadosNFSeTest_ {

std::string LeTexto(const std::string& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Linhas(const std::string& t) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < t.size()) {
    const size_t f = t.find('\n', i);
    w.push_back(t.substr(i, f == std::string::npos ? std::string::npos : f - i));
    if (f == std::string::npos) break;
    i = f + 1;
  }
  return w;
}

struct TLeitura {
  std::unique_ptr<TComponent> Dono = std::make_unique<TComponent>(nullptr);
  TListaNotasNFSe Notas, Canceladas;
  TListaPessoasNFSe Pessoas;
  TListaArquivosNFSe Arquivos;
  std::vector<std::string> Incons;
};

using TCria = std::function<TObjNFSeImport*(TComponent*)>;

void Le(TLeitura& r, const TCria& prCria, const std::string& prArquivo) {
  TObjNFSeImport* p = prCria(r.Dono.get());
  r.Arquivos = {{prArquivo, 0}};
  p->FListArqs = &r.Arquivos;
  p->pSetEmpresa(1, 0, cCNPJEmpresaNFSe, Currency(), "", 0);
  if (p->fValidaArquivo()) p->ExtrairDados(r.Notas, r.Pessoas, r.Canceladas);
  r.Incons = p->FListaIncons;
}

// The note's amounts a sub-record may change.
std::vector<Currency> Valores(const TNF_SERV& n) {
  return {n.wVlrContabil, n.wBaseISSQN,    n.wAliqISSQN,  n.wValorISSQN, n.wVlrISSRet, n.wValorIRRF,
          n.wAliqIRRF,    n.wVlrPISRet,    n.wVlrCofinsRet, n.wVlrCSLLRet, n.wVlrINSS};
}

struct TLeitor {
  const char* Nome;
  TCria Cria;
  const char* Pasta;
  const char* Arquivo;
  // How a note record begins: the test's lines go after the first note's group, before the second.
  const char* Prefixo;
  // A note record of number prNumero whose amount does not read (prRecusado) or reads.
  std::function<std::string(const std::vector<std::string>& prLinhas, const std::string& prNumero, bool prRecusado)>
      Registro;
  // Sub-records that would change the note they reach (prRecusado: one that does not read).
  std::function<std::vector<std::string>(const std::vector<std::string>& prLinhas, bool prRecusado)> Subregistros;
  const char* Numero;  // the number of the note of the test's lines
};

std::string TrocaCampo(std::string x, char prSep, int prCampo, const std::string& prValor) {
  size_t a = 0;
  for (int k = 1; k < prCampo; ++k) a = x.find(prSep, a) + 1;
  const size_t b = x.find(prSep, a);
  return x.substr(0, a) + prValor + (b == std::string::npos ? std::string() : x.substr(b));
}

std::vector<TLeitor> Leitores() {
  return {
      {"Conam records 20 and 30", [](TComponent* d) { return CriaObjNFSeImport("TObjNFSEImport_Conam", d); }, "conam",
       "emitidas.txt", "20|",
       [](const std::vector<std::string>& l, const std::string& n, bool prRecusado) {
         return TrocaCampo(TrocaCampo(l[2], '|', 3, n), '|', 48, prRecusado ? "12AB" : "500,00");
       },
       [](const std::vector<std::string>&, bool prRecusado) {
         return std::vector<std::string>{"30|IR||99,00", std::string("30|PIS||") + (prRecusado ? "x" : "55,00"),
                                         "30|COFINS||44,00"};
       },
       "77"},
      {"Generativa records 20 and 30", [](TComponent* d) -> TObjNFSeImport* { return new TObjNFSEImport_Generativa(d); },
       "generativa", "notas.txt", "20|",
       [](const std::vector<std::string>& l, const std::string& n, bool prRecusado) {
         return TrocaCampo(TrocaCampo(l[2], '|', 3, n), '|', 48, prRecusado ? "x" : "500.00");
       },
       [](const std::vector<std::string>&, bool prRecusado) {
         return std::vector<std::string>{"30|IR|1.5|99.00", std::string("30|PIS|0.65|") + (prRecusado ? "x" : "55.00"),
                                         "30|COFINS|3|44.00"};
       },
       "3999"},
      {"IPM text records 10, 20 and 30", [](TComponent* d) { return CriaObjNFSeImport("TObjNFSEImport_IPM", d); },
       "ipm", "emitida.txt", "10;",
       // A copy of the first note under another number.
       [](const std::vector<std::string>& l, const std::string& n, bool prRecusado) {
         std::string x = std::regex_replace(l[0], std::regex("2001;"), n + ";", std::regex_constants::format_first_only);
         // The income tax (the third amount) blank: the record does not read.
         if (prRecusado)
           x = std::regex_replace(x, std::regex("(1000\\.00; +0\\.00;)( +)15\\.00;"), "$1$2     ;",
                                  std::regex_constants::format_first_only);
         return x;
       },
       [](const std::vector<std::string>& l, bool prRecusado) {
         std::string w20 = l[1];
         if (prRecusado) w20 = std::regex_replace(w20, std::regex("  2\\.00;"), "  2.x0;", std::regex_constants::format_first_only);
         return std::vector<std::string>{w20, l[2], l[3]};
       },
       "2999"},
  };
}

TEST(RegistrosRecusadosNFSe, ARefusedRecordAndItsSubrecordsLeaveNothingAndNeverChangeAnotherNote) {
  const auto wPasta = PastaDoProcesso() / "registros-recusados";
  std::filesystem::create_directories(wPasta);
  int wArquivo = 0;
  for (const TLeitor& t : Leitores()) {
    const std::string wFixture = ArquivoNFSe(t.Pasta, t.Arquivo);
    const std::vector<std::string> l = Linhas(LeTexto(wFixture));
    TLeitura wBase;
    Le(wBase, t.Cria, wFixture);
    ASSERT_GT(wBase.Notas.Count(), 1) << t.Nome;
    size_t wDepois = 0;
    for (size_t i = 0, wVistos = 0; i < l.size() && !wDepois; ++i)
      if (l[i].rfind(t.Prefixo, 0) == 0 && ++wVistos == 2) wDepois = i;
    ASSERT_GT(wDepois, 0u) << t.Nome;
    // The note record refused, or a sub-record of a note read whole refused: either way the note
    // of the lines is not read, and every other note is as the file without those lines gives it.
    for (const bool wRegistroRecusado : {true, false}) {
      SCOPED_TRACE(std::string(t.Nome) + (wRegistroRecusado ? ": note record refused" : ": sub-record refused"));
      std::vector<std::string> w(l.begin(), l.begin() + static_cast<long>(wDepois));
      w.push_back(t.Registro(l, t.Numero, wRegistroRecusado));
      for (const std::string& s : t.Subregistros(l, !wRegistroRecusado)) w.push_back(s);
      w.insert(w.end(), l.begin() + static_cast<long>(wDepois), l.end());
      const std::string wNome = (wPasta / (std::to_string(++wArquivo) + "-" + t.Arquivo)).string();
      {
        std::ofstream f(wNome, std::ios::binary);
        for (const std::string& x : w) f << x << "\n";
      }
      TLeitura r;
      Le(r, t.Cria, wNome);
      std::string wLidas;
      for (int i = 0; i < r.Notas.Count(); ++i) wLidas += " " + Trim(r.Notas.Item(i).wNrDocInicial);
      ASSERT_EQ(r.Notas.Count(), wBase.Notas.Count()) << "read:" << wLidas << testing::PrintToString(r.Incons);
      for (int i = 0; i < r.Notas.Count(); ++i) EXPECT_NE(Trim(r.Notas.Item(i).wNrDocInicial), t.Numero);
      for (int i = 0; i < wBase.Notas.Count(); ++i) {
        const TNF_SERV& b = wBase.Notas.Item(i);
        const TNF_SERV* n = nullptr;
        for (int k = 0; k < r.Notas.Count(); ++k)
          if (r.Notas.Item(k).wNrDocInicial == b.wNrDocInicial && r.Notas.Item(k).wFornecedor == b.wFornecedor)
            n = &r.Notas.Item(k);
        ASSERT_NE(n, nullptr) << b.wNrDocInicial;
        EXPECT_EQ(Valores(*n), Valores(b)) << b.wNrDocInicial;
      }
      // One refusal more than the file without those lines, naming the line.
      EXPECT_EQ(r.Incons.size(), wBase.Incons.size() + 1) << (r.Incons.empty() ? "" : r.Incons.back());
    }
  }
}

}  // namespace RegistrosRecusadosNFSeTest_
}  // namespace escrita::teste
