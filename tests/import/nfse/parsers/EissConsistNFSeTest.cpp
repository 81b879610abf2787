// The e-ISS layout of Consist: the fixed-column form (666 characters), the separated form (the
// separator found in the first line) and the XML form, decided per file; 64-bit note numbers keyed
// with the provider, both documents by role, the ISS completion and its payment indicator.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_eISSConsist.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita::teste {
namespace EissConsistNFSeTest_ {

namespace fs = std::filesystem;

const char* const cClasse = "TObjNFSeImport_eISS_Consist";

std::string Fixture(const std::string& prNome) { return ArquivoNFSe("eissconsist", prNome); }

const TNF_SERV& Chave(TLeituraNFSe& r, const std::string& prChave) {
  const TNF_SERV* n = r.Notas.Busca(prChave);
  if (!n) throw std::runtime_error("nota " + prChave + " não lida");
  return *n;
}

std::vector<std::string> Chaves(const TLeituraNFSe& r) {
  std::vector<std::string> w;
  for (int i = 0; i < r.Notas.Count(); ++i) w.push_back(r.Notas.Chave(i));
  return w;
}

std::string Le(const std::string& prArquivo) {
  std::ifstream f(prArquivo, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(EissConsistNFSe, FixedColumnNotesOfBothSides) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("colunado.txt")});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11222333000181;12345678901234", "11222333000181;42",
                                                 "11222333000181;43", "11222333000181;45", "11222333000181;46",
                                                 "11444777000161;77", "11444777000161;78"}));
  ASSERT_EQ(r.Incons.size(), 2u) << testing::PrintToString(r.Incons);
  EXPECT_NE(r.Incons[0].find("'colunado.txt' não pertence a esta empresa!"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[1].find("valor da nota"), std::string::npos) << r.Incons[1];
  EXPECT_NE(r.Incons[1].find("linha 7 (nota 44)"), std::string::npos) << r.Incons[1];

  // Hundredths: 12345 and 0500 are 123.45 and 5 %; ISS 617 is 6.17, within 0.10 of 5 % of 123.45.
  const TNF_SERV& a = Chave(r, "11222333000181;42");
  EXPECT_EQ(a.wNrDocInicial, "42");
  EXPECT_EQ(a.wNrDocFinal, "42");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wVlrContabil, Currency::Parse("123.45"));
  EXPECT_EQ(a.wAliqISSQN, Currency(5));
  EXPECT_EQ(a.wValorISSQN, Currency::Parse("6.17"));
  EXPECT_EQ(a.wBaseISSQN, Currency::Parse("123.45"));
  EXPECT_TRUE(a.wVlrOutras.IsZero());
  EXPECT_EQ(a.wVlrISSRet, Currency::Parse("6.17"));  // indicator 1 on a provided note
  EXPECT_EQ(a.wCodServ, "01.01");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wSerie, "E");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wCondicao, "V");
  EXPECT_EQ(a.wESpecie, "NFS-e");
  EXPECT_EQ(a.wTipoObs, "F");
  EXPECT_EQ(a.wCodCidNota, "4204202");
  EXPECT_EQ(a.wUFNota, "SC");
  // The verification code's columns reach into the city code's.
  EXPECT_EQ(a.wChaveNFSe, "HASH0042ABCDEFGHI420");

  // Taken: indicator 2 withholds, indicator 1 does not.
  const TNF_SERV& b = Chave(r, "11444777000161;77");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(b.wFornecedor, "11444777000161");
  EXPECT_EQ(b.wVlrContabil, Currency(1000));
  EXPECT_EQ(b.wVlrISSRet, Currency(20));
  EXPECT_EQ(b.wCodServ, "14.01");
  EXPECT_EQ(b.wUFNota, "SP");
  EXPECT_TRUE(Chave(r, "11444777000161;78").wVlrISSRet.IsZero());
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("11444777000161");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_FALSE(f->bdEHCLIENTE);
  EXPECT_EQ(f->bdNOME, "Fornecedor Beta Serviços");
  EXPECT_EQ(f->bdAPELIDO, "Fornecedor Beta Serv");
  EXPECT_EQ(f->bdNOMCID, "São Paulo");
  EXPECT_EQ(f->bdUF, "SP");
  EXPECT_EQ(f->bdIE, "ISENTO");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 1);

  // A real cancellation date cancels: no amounts.
  const TNF_SERV& x = Chave(r, "11222333000181;43");
  EXPECT_EQ(x.wSitucaoSped, "02");
  EXPECT_EQ(x.wSitTrib, "C");
  EXPECT_TRUE(x.wVlrContabil.IsZero());
  // A 14-digit number is its own note.
  EXPECT_EQ(Chave(r, "11222333000181;12345678901234").wNrDocInicial, "12345678901234");
  // Rate 5 without ISS: no base, the whole value other; rate 0 without ISS: the base is the value.
  EXPECT_TRUE(Chave(r, "11222333000181;45").wBaseISSQN.IsZero());
  EXPECT_EQ(Chave(r, "11222333000181;45").wVlrOutras, Currency(100));
  EXPECT_EQ(Chave(r, "11222333000181;46").wBaseISSQN, Currency(50));
}

TEST(EissConsistNFSe, SeparatedNotesByTheSeparatorOfTheFirstLine) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("separado.txt")});
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11222333000181;42", "11222333000181;43", "11222333000181;44",
                                                 "11444777000161;500"}));
  ASSERT_EQ(r.Incons.size(), 1u) << testing::PrintToString(r.Incons);
  EXPECT_NE(r.Incons[0].find("Valor não informado no campo valor da nota"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[0].find("linha 5 (nota 45)"), std::string::npos) << r.Incons[0];

  const TNF_SERV& a = Chave(r, "11222333000181;42");
  EXPECT_EQ(a.wVlrContabil, Currency::Parse("123.45"));
  EXPECT_EQ(a.wAliqISSQN, Currency(5));
  EXPECT_EQ(a.wBaseISSQN, Currency::Parse("123.45"));
  EXPECT_TRUE(a.wVlrISSRet.IsZero());  // indicator 2 on a provided note
  EXPECT_EQ(a.wChaveNFSe, "HASHS0042");
  EXPECT_EQ(a.wIdCliente, "52998224725");
  EXPECT_NE(r.Pessoas.Busca("52998224725"), nullptr);
  // An empty date and eight zeros are no cancellation; a date is.
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(Chave(r, "11222333000181;43").wSitucaoSped, "00");
  EXPECT_EQ(Chave(r, "11222333000181;43").wVlrISSRet, Currency(4));
  EXPECT_EQ(Chave(r, "11222333000181;44").wSitucaoSped, "02");
  EXPECT_TRUE(Chave(r, "11222333000181;44").wVlrContabil.IsZero());
  const TNF_SERV& b = Chave(r, "11444777000161;500");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wVlrISSRet, Currency(8));
  EXPECT_EQ(b.wCodServ, "14.01");
  EXPECT_EQ(r.Pessoas.Busca("11444777000161")->bdNOMCID, "Curitiba");
}

TEST(EissConsistNFSe, XmlNotesAndAMissingCancellationDate) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("notas.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) { p.FLancarIsentas = true; });
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11222333000181;310", "11444777000161;311", "11444777000161;312"}));
  EXPECT_TRUE(r.Incons.empty()) << testing::PrintToString(r.Incons);
  const TNF_SERV& a = Chave(r, "11222333000181;310");
  EXPECT_EQ(a.wNrDocInicial, "310");
  EXPECT_EQ(a.wVlrContabil, Currency::Parse("123.45"));
  EXPECT_EQ(a.wBaseISSQN, Currency::Parse("123.45"));
  EXPECT_EQ(a.wVlrISSRet, Currency::Parse("6.17"));
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wCodServ, "01.01");
  EXPECT_NE(r.Pessoas.Busca("12345678000195"), nullptr);
  // No cancellation date at all cancels.
  EXPECT_EQ(Chave(r, "11444777000161;311").wSitucaoSped, "02");
  EXPECT_TRUE(Chave(r, "11444777000161;311").wVlrContabil.IsZero());
  const TNF_SERV& b = Chave(r, "11444777000161;312");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wVlrISSRet, Currency(6));
  EXPECT_EQ(b.wBaseISSQN, Currency(300));
  EXPECT_TRUE(b.wVlrIsentas.IsZero());
}

class EissConsistPasta : public ::testing::Test {
protected:
  void SetUp() override {
    char wModelo[] = "/tmp/eissconsistXXXXXX";
    FPasta = mkdtemp(wModelo);
  }
  void TearDown() override { fs::remove_all(FPasta); }
  std::string Grava(const std::string& prNome, const std::string& prTexto) {
    const fs::path d = FPasta / prNome;
    std::ofstream(d, std::ios::binary) << prTexto;
    return d.string();
  }
  fs::path FPasta;
};

// The form from the length of the first line: only 666 characters are the fixed columns.
TEST_F(EissConsistPasta, FormOfEachFileFromItsFirstLine) {
  TStringList wLinhas;
  wLinhas.SetText(Le(Fixture("separado.txt")));
  const std::string wPrimeira = wLinhas[0];
  for (int wTamanho : {665, 667}) {
    SCOPED_TRACE(wTamanho);
    const std::string wLinha = wPrimeira + std::string(static_cast<size_t>(wTamanho - Length(wPrimeira)), ';');
    ASSERT_EQ(Length(wLinha), wTamanho);
    TLeituraNFSe r;
    LeNFSe(r, cClasse, {Grava("sep" + std::to_string(wTamanho) + ".txt", wLinha + "\r\n" + wLinhas[1] + "\r\n")});
    EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11222333000181;42", "11222333000181;43"}));
    EXPECT_TRUE(r.Incons.empty()) << testing::PrintToString(r.Incons);
  }
  // One list of the three forms: each file in its own.
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("separado.txt"), Fixture("notas.xml"), Fixture("colunado.txt")});
  EXPECT_EQ(Chave(r, "11222333000181;44").wSitucaoSped, "02");  // separated
  EXPECT_EQ(Chave(r, "11222333000181;310").wVlrContabil, Currency::Parse("123.45"));
  EXPECT_EQ(Chave(r, "11444777000161;77").wVlrContabil, Currency(1000));
}

TEST(EissConsistNFSe, IssWithheldByIndicatorAndBaseFromValueOrIss) {
  struct TCaso {
    const char* Tipo;
    int Indicador;
    const char *Valor, *Aliquota, *ISS, *Retido, *Base, *Resto;
  };
  const TCaso cCasos[] = {
      {"E", 1, "123.45", "5", "6.17", "6.17", "123.45", "0"},
      {"E", 2, "123.45", "5", "6.17", "0", "123.45", "0"},
      {"R", 1, "123.45", "5", "6.17", "0", "123.45", "0"},
      {"R", 2, "123.45", "5", "6.17", "6.17", "123.45", "0"},
      {"E", 0, "1000", "2", "20.10", "0", "1000", "0"},  // within 0.10, inclusive
      {"E", 0, "1000", "2", "10", "0", "500", "500"},     // the base from the ISS
      {"E", 0, "100", "5", "0", "0", "0", "100"},
      {"E", 0, "100", "0", "0", "0", "100", "0"},
  };
  TComponent wDono(nullptr);
  TObjNFSeImport_eISS_Consist p(&wDono);
  for (bool wIsentas : {false, true}) {
    p.FLancarIsentas = wIsentas;
    for (const TCaso& c : cCasos) {
      SCOPED_TRACE(std::string(c.Tipo) + std::to_string(c.Indicador) + " " + c.Valor + " " + c.ISS);
      TNF_SERV n;
      n.wTipoLancSP = c.Tipo;
      n.wVlrContabil = Currency::Parse(c.Valor);
      n.wAliqISSQN = Currency::Parse(c.Aliquota);
      n.wValorISSQN = Currency::Parse(c.ISS);
      p.pFinalizaImportacaoNFSe(n, c.Indicador);
      EXPECT_EQ(n.wVlrISSRet, Currency::Parse(c.Retido));
      EXPECT_EQ(n.wBaseISSQN, Currency::Parse(c.Base));
      EXPECT_EQ(wIsentas ? n.wVlrIsentas : n.wVlrOutras, Currency::Parse(c.Resto));
      EXPECT_TRUE((wIsentas ? n.wVlrOutras : n.wVlrIsentas).IsZero());
    }
  }
}

TEST(EissConsistNFSe, Recognition) {
  TComponent wDono(nullptr);
  TObjNFSeImport_eISS_Consist p(&wDono);
  EXPECT_TRUE(p.fReconheceArquivo(LowerCase(Le(Fixture("notas.xml")))));
  EXPECT_FALSE(p.fReconheceArquivo(StringReplace(LowerCase(Le(Fixture("notas.xml"))), "dtcanc", "dtx", {rfReplaceAll})));
  EXPECT_FALSE(p.fReconheceArquivo(LowerCase(Le(Fixture("colunado.txt")))));
}

}  // namespace EissConsistNFSeTest_
}  // namespace escrita::teste
