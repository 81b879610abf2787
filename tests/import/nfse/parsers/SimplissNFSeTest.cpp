// The Simpliss layout: XML "NOTA" files (both sides of the company, cancellation codes, the
// provider in the key, the city asked of the caller), the import text layout (record type 1) and
// the export text layout ("A"/"P"), each note with both documents by role and the other party as
// its person; the income-tax completion and the recognition of the three forms.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Simpliss.h"
#include "platform/rtl/StrUtils.h"

namespace escrita::teste {
namespace SimplissNFSeTest_ {

namespace fs = std::filesystem;

const char* const cClasse = "TObjNFSEImport_Simpliss";

std::string Fixture(const std::string& prNome) { return ArquivoNFSe("simpliss-leitor", prNome); }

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

std::vector<std::string> ChavesPessoas(const TLeituraNFSe& r) {
  std::vector<std::string> w;
  for (int i = 0; i < r.Pessoas.Count(); ++i) w.push_back(r.Pessoas.Chave(i));
  return w;
}

void ComIR(TObjNFSeImport& p) { p.FPercIR = Currency(1.5); }

// ---- XML form

TEST(SimplissNFSe, XmlNotesCarryBothDocumentsAndTheProviderInTheirKey) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("notas.xml")}, cCNPJEmpresaNFSe, ComIR);
  // 306 is another company's, 307 has an amount that is no number; note 302 of two providers.
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11222333000181;301", "11222333000181;303", "11222333000181;304",
                                                 "11222333000181;305", "11222333000181;308", "11444777000161;302",
                                                 "12345678000195;302"}));
  ASSERT_EQ(r.Incons.size(), 1u) << testing::PrintToString(r.Incons);
  EXPECT_NE(r.Incons[0].find("VL_SERVICO"), std::string::npos) << r.Incons[0];
  EXPECT_NE(r.Incons[0].find("nota 307"), std::string::npos) << r.Incons[0];

  // Provided (the company's CNPJ written with punctuation), to a person with a CPF.
  const TNF_SERV& a = Chave(r, "11222333000181;301");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, "529.982.247-25");
  EXPECT_EQ(a.wNrDocInicial, "301");
  EXPECT_EQ(a.wNrDocFinal, "301");
  EXPECT_EQ(a.wSerie, "E");
  EXPECT_EQ(a.wChaveNFSe, "XK29-AB");
  EXPECT_EQ(a.wTipoNat, "0");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wSituacaoISS, "N");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wCodServ, "0107");
  EXPECT_EQ(a.wTributacaoNF2, "6");
  EXPECT_EQ(a.wCondicao, "Vista");
  EXPECT_EQ(a.wESpecie, "NFS-e");
  EXPECT_EQ(a.wVlrContabil, Currency(1000));
  EXPECT_EQ(a.wVlrPISRet, Currency(6.5));
  EXPECT_EQ(a.wVlrCofinsRet, Currency(30));
  EXPECT_EQ(a.wVlrCSLLRet, Currency(10));
  EXPECT_EQ(a.wValorISSQN, Currency(20));
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));
  EXPECT_EQ(a.wAliqISSQN, Currency(2));
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wAliqIRRF, Currency(1.5));
  EXPECT_EQ(a.wBaseIRRF, Currency(1000));
  // Without the caller's city answers the city stays "0" and the state empty: another state.
  EXPECT_EQ(a.wCodCidNota, "0");
  EXPECT_EQ(a.wUFNota, "");
  EXPECT_EQ(a.wCFOP, "6.124-999");
  const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("529.982.247-25");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->bdTIPOPESSOA, 1);
  EXPECT_EQ(m->bdNOME, "Maria Aparecida da Silva Pereira");
  EXPECT_EQ(m->bdAPELIDO, "Maria Aparecida da S");
  EXPECT_EQ(m->bdENDERECO, "Rua das Flores,10");
  EXPECT_EQ(m->bdCOMPLEMENTO, "Apto 3");
  EXPECT_EQ(m->bdIE, "ISENTO");
  EXPECT_EQ(m->bdCODCID, "4204202");
  EXPECT_EQ(m->bdUF, "SC");
  EXPECT_TRUE(m->bdEHCLIENTE);
  EXPECT_FALSE(m->bdEHFORNECEDOR);

  // Taken: the company is the taker, the provider the person; IR 14 on 1,000 at 1.5 %.
  const TNF_SERV& b = Chave(r, "12345678000195;302");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(b.wFornecedor, "12345678000195");
  EXPECT_EQ(b.wTipoNat, "1");
  EXPECT_EQ(b.wCFOP, "2.126-999");
  EXPECT_EQ(b.wVlrISSRet, Currency(30));
  EXPECT_EQ(b.wBaseIRRF, Currency::Parse("933.3333"));
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("12345678000195");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdAPELIDO, "Fornecedor Alfa Manu");
  EXPECT_EQ(f->bdENDERECO, "Rua XV de Novembro,300");
  EXPECT_EQ(f->bdUF, "PR");
  // The same number from another provider is its own note; no nature gives "-1".
  const TNF_SERV& c = Chave(r, "11444777000161;302");
  EXPECT_EQ(c.wVlrContabil, Currency(50));
  EXPECT_EQ(c.wTipoNat, "-1");
  EXPECT_EQ(c.wChaveNFSe, "ZZ30-EF");
  // The company is never a person of its own notes.
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

  // Status 02, 2 and 20 cancel: no amounts.
  for (const char* k : {"11222333000181;303", "11222333000181;304", "11222333000181;305"}) {
    SCOPED_TRACE(k);
    const TNF_SERV& x = Chave(r, k);
    EXPECT_EQ(x.wSitucaoSped, "02");
    EXPECT_EQ(x.wSituacaoISS, "C");
    EXPECT_EQ(x.wSitTrib, "C");
    EXPECT_TRUE(x.wVlrContabil.IsZero());
    EXPECT_TRUE(x.wValorISSQN.IsZero());
  }
  EXPECT_EQ(Chave(r, "11222333000181;303").wDtAnulacao, "20240310");
  EXPECT_EQ(Chave(r, "11222333000181;303").wMotivoCancel, "Serviço não prestado");
  // A provided note without a taker document and no generic client: no person.
  EXPECT_EQ(Chave(r, "11222333000181;308").wIdCliente, "");
  EXPECT_EQ(ChavesPessoas(r), (std::vector<std::string>{"11444777000161", "12345678000195", "529.982.247-25"}));
}

TEST(SimplissNFSe, XmlFileOfAnotherCompanyGivesNothingAndNoMessage) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("outra-empresa.xml")});
  EXPECT_EQ(r.Notas.Count(), 0);
  EXPECT_EQ(r.Pessoas.Count(), 0);
  EXPECT_TRUE(r.Incons.empty()) << testing::PrintToString(r.Incons);
}

TEST(SimplissNFSe, XmlCityAskedOfTheCallerAndTheGenericClient) {
  TLeituraNFSe r;
  std::vector<std::string> wPerguntas;
  LeNFSe(r, cClasse, {Fixture("notas.xml")}, cCNPJEmpresaNFSe, [&](TObjNFSeImport& p) {
    p.FCliDiversosCNPJ = "99999999000191";
    p.FCliDiversosUF = "SC";
    p.FOnTrataCidade = [&](const std::string& prCidade, const std::string& prUF, const std::string& prIBGE,
                           std::string& prRetorno) -> std::string {
      wPerguntas.push_back(prCidade + "/" + prUF + "/" + prIBGE + "/" + prRetorno);
      if (prRetorno == "3") return prIBGE == "4106902" ? "PR" : prIBGE == "4204202" ? "SC" : "";
      return prIBGE;
    };
  });
  // By the city of service; for a taken note without one, by the taker's address.
  const TNF_SERV& a = Chave(r, "11222333000181;301");
  EXPECT_EQ(a.wCodCidNota, "4204202");
  EXPECT_EQ(a.wUFNota, "SC");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  const TNF_SERV& b = Chave(r, "12345678000195;302");
  EXPECT_EQ(b.wCodCidNota, "4204202");
  EXPECT_EQ(b.wUFNota, "SC");
  EXPECT_EQ(b.wCFOP, "2.126-999");
  EXPECT_NE(std::find(wPerguntas.begin(), wPerguntas.end(), "//4204202/0"), wPerguntas.end());
  // The generic client takes the place of a missing taker, without a person of its own.
  const TNF_SERV& g = Chave(r, "11222333000181;308");
  EXPECT_EQ(g.wIdCliente, "99999999000191");
  EXPECT_EQ(g.wCFOP, "6.124-999");
  EXPECT_EQ(r.Pessoas.Busca("99999999000191"), nullptr);
}

// ---- the import text layout

TEST(SimplissNFSe, ImportLayoutLinesOfTheCompanyEachWithItsOtherParty) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("importacao.txt")}, cCNPJEmpresaNFSe, ComIR);
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11444777000161;102", "12345678000195;101", "12345678000195;103",
                                                 "12345678000195;106", "12345678000195;107", "52998224725;104",
                                                 "52998224725;105"}));
  const TNF_SERV& a = Chave(r, "12345678000195;101");
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wIdCliente, "12345678000195");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wTipoNat, "0");
  EXPECT_EQ(a.wTipoItem, "01");
  EXPECT_EQ(a.wTipoObs, "F");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wCodCidNota, "4204202");
  EXPECT_EQ(a.wChaveNFSe, "ABC101");
  EXPECT_EQ(a.wObservacao, "Serviço de consultoria março");
  EXPECT_EQ(a.wTibutacaoNF, "T");
  EXPECT_EQ(a.wVlrContabil, Currency(1000));
  EXPECT_EQ(a.wValorISSQN, Currency(20));
  EXPECT_EQ(a.wBaseISSQN, Currency(1000));
  EXPECT_EQ(a.wAliqISSQN, Currency(2));
  EXPECT_EQ(a.wValorIRRF, Currency(15));
  EXPECT_EQ(a.wBaseIRRF, Currency(1000));
  EXPECT_EQ(a.wAliqIRRF, Currency(1.5));
  EXPECT_EQ(a.wCFOP, "5.124-999");
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca("12345678000195");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bdEHCLIENTE);
  EXPECT_EQ(c->bdTIPOPESSOA, 0);
  EXPECT_EQ(c->bdNOME, "Cliente Alfa Ltda");
  EXPECT_EQ(c->bdENDERECO, "Rua das Palmeiras 45");
  EXPECT_EQ(c->bdCEP, "89500000");
  EXPECT_EQ(c->bdCODCID, "4204202");
  EXPECT_EQ(c->bdEMAIL, "alfa@cliente.com.br");

  // Field 55 the company: taken, the company the taker, the provider the person (the line's person
  // columns are the company's own and stay out of it).
  const TNF_SERV& b = Chave(r, "11444777000161;102");
  EXPECT_EQ(b.wTipoLancSP, "R");
  EXPECT_EQ(b.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(b.wFornecedor, "11444777000161");
  EXPECT_EQ(b.wTipoNat, "1");
  EXPECT_EQ(b.wVlrISSRet, Currency(6));
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("11444777000161");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_FALSE(f->bdEHCLIENTE);
  EXPECT_EQ(f->bdNOME, "");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);

  // Situation 2 cancels: no amounts, the taxation code kept.
  const TNF_SERV& x = Chave(r, "12345678000195;103");
  EXPECT_EQ(x.wSitucaoSped, "02");
  EXPECT_TRUE(x.wVlrContabil.IsZero());
  EXPECT_TRUE(x.wValorISSQN.IsZero());
  EXPECT_EQ(x.wTibutacaoNF, "C");
  EXPECT_EQ(x.wMotivoCancel, "Erro de digitação");

  // A CPF in 14 characters behind "000": the CPF in the keys, one person filled again.
  EXPECT_EQ(Chave(r, "52998224725;104").wIdCliente, "52998224725");
  EXPECT_EQ(r.Pessoas.Busca("00052998224725"), nullptr);
  ASSERT_NE(r.Pessoas.Busca("52998224725"), nullptr);
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdNOME, "Maria da Silva Souza");

  // A decimal point reads, and so does the thousands point of the other form; the nature is the
  // integer minus 1.
  EXPECT_EQ(Chave(r, "12345678000195;106").wVlrContabil, Currency::Parse("1234.56"));
  EXPECT_EQ(Chave(r, "12345678000195;107").wVlrContabil, Currency::Parse("1234.56"));
  EXPECT_EQ(Chave(r, "12345678000195;107").wTipoNat, "2");
  EXPECT_EQ(Chave(r, "12345678000195;107").wTipoItem, "07");

  // Another company's lines: silent without provider, else one message for the same numbers; the
  // nature that is no number refuses its line only.
  const std::string wMensagem =
      "O registro não pertence a esta empresa!\r CPF/CNPJ do prestador no arquivo: '33.000.167/0001-01'.\r CPF/CNPJ "
      "do tomador no arquivo: '98.765.432/0001-98'.\r CPF/CNPJ da empresa selecionada: '11.222.333/0001-81'.";
  ASSERT_EQ(r.Incons.size(), 3u) << testing::PrintToString(r.Incons);
  EXPECT_EQ(r.Incons[0], wMensagem);
  EXPECT_EQ(r.Incons[1], "");
  EXPECT_NE(r.Incons[2].find("campo 8"), std::string::npos) << r.Incons[2];
  EXPECT_NE(r.Incons[2].find("nota 108"), std::string::npos) << r.Incons[2];
}

TEST(SimplissNFSe, ImportLayoutCityOfTaxationAndStatesThroughTheCaller) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("importacao.txt")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) {
    static_cast<TObjNFSEImport_Simpliss&>(p).SetImportaCidadeTributada(true);
    p.FOnTrataCidade = [](const std::string&, const std::string&, const std::string& prIBGE, std::string& prRetorno) {
      return prRetorno == "3" ? std::string(prIBGE == "4204202" ? "sc" : "") : prIBGE;
    };
  });
  // The person's state from the caller ("sc"), the note's too: equal texts, the same state.
  const TNF_SERV& a = Chave(r, "12345678000195;101");
  EXPECT_EQ(r.Pessoas.Busca("12345678000195")->bdUF, "sc");
  EXPECT_EQ(a.wUFNota, "sc");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wCodCidNota, "4204202");
}

// ---- the export text layout

TEST(SimplissNFSe, ExportLayoutTypesAAndPOnEitherSideOfTheCompany) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("exportacao.txt")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) { p.FUFEmpresa = "SC"; });
  EXPECT_EQ(Chaves(r), (std::vector<std::string>{"11444777000161;202", "11444777000161;203", "12345678000195;201",
                                                 "12345678000195;204", "12345678000195;205"}));
  EXPECT_TRUE(r.Incons.empty()) << testing::PrintToString(r.Incons);
  struct TCaso {
    const char* Chave;
    const char* Tipo;
    const char* Cliente;
    const char* Fornecedor;
    const char* CFOP;
    Currency ISSRetido;
  };
  const TCaso cCasos[] = {
      {"12345678000195;201", "E", "12345678000195", cCNPJEmpresaNFSe, "5.124-999", Currency(16)},
      // "a": the company (field 2) took it; field 17 "01" is not a withholding.
      {"11444777000161;202", "R", cCNPJEmpresaNFSe, "11444777000161", "2.126-999", Currency()},
      // "P" with the company in field 24: taken from the provider of field 2.
      {"11444777000161;203", "R", cCNPJEmpresaNFSe, "11444777000161", "2.126-999", Currency(5)},
      // "A" with the company in field 24: the company provided it to field 2.
      {"12345678000195;204", "E", "12345678000195", cCNPJEmpresaNFSe, "5.124-999", Currency()},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Chave);
    const TNF_SERV& n = Chave(r, c.Chave);
    EXPECT_EQ(n.wTipoLancSP, c.Tipo);
    EXPECT_EQ(n.wIdCliente, c.Cliente);
    EXPECT_EQ(n.wFornecedor, c.Fornecedor);
    EXPECT_EQ(n.wCFOP, c.CFOP);
    EXPECT_EQ(n.wVlrISSRet, c.ISSRetido);
    EXPECT_EQ(n.wUFNota, "SC");
    EXPECT_EQ(n.wCondicao, "Vista");
  }
  const TNF_SERV& a = Chave(r, "12345678000195;201");
  EXPECT_EQ(a.wTipoNat, "1");
  EXPECT_EQ(a.wTipoItem, "03");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wVlrContabil, Currency(800));
  EXPECT_EQ(a.wBaseISSQN, Currency(800));
  EXPECT_EQ(a.wCodCidNota, "4204202");
  const TNF_SERV& x = Chave(r, "12345678000195;205");
  EXPECT_EQ(x.wSitucaoSped, "02");
  EXPECT_TRUE(x.wVlrContabil.IsZero());

  // The persons are the other parties, with the columns only of the party they describe.
  EXPECT_EQ(ChavesPessoas(r), (std::vector<std::string>{"11444777000161", "12345678000195"}));
  const TCLIENTES_FORNECEDORES* c = r.Pessoas.Busca("12345678000195");
  EXPECT_EQ(c->bdNOME, "Cliente Alfa Comércio de Alimentos Ltda");
  EXPECT_EQ(c->bdAPELIDO, "Cliente Alfa Comérci");
  EXPECT_EQ(c->bdENDERECO, "Rua das Palmeiras,45");
  EXPECT_EQ(c->bdUF, "SC");
  EXPECT_EQ(c->bdENQFEDERAL, "1");
  EXPECT_TRUE(c->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("11444777000161");
  EXPECT_EQ(f->bdNOME, "Fornecedor Beta Serviços");
  EXPECT_EQ(f->bdUF, "PR");
  EXPECT_TRUE(f->bdEHFORNECEDOR);
}

TEST(SimplissNFSe, OneListOfEveryFormEachFileReadInItsOwn) {
  TLeituraNFSe r;
  LeNFSe(r, cClasse, {Fixture("exportacao.txt"), Fixture("notas.xml"), Fixture("importacao.txt")});
  EXPECT_NO_THROW(Chave(r, "12345678000195;201"));
  EXPECT_NO_THROW(Chave(r, "11222333000181;301"));
  EXPECT_NO_THROW(Chave(r, "12345678000195;101"));
}

// ---- income tax, recognition

TEST(SimplissNFSe, IncomeTaxRateAndBaseFromTheCompanyPercentage) {
  struct TCaso {
    double Perc, Valor, IR, Aliq;
    const char* Base;
  };
  const TCaso cCasos[] = {
      {1.5, 1000, 15, 1.5, "1000"},     {1.5, 1000, 14, 1.5, "933.3333"}, {1.5, 1000, 15.05, 1.5, "1000"},
      {0, 1000, 15, 0, "0"},            {1.5, 1000, 0, 0, "0"},           {1.5, 0, 15, 1.5, "1000"},
  };
  TComponent wDono(nullptr);
  TObjNFSEImport_Simpliss p(&wDono);
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(std::to_string(c.Perc) + " " + std::to_string(c.Valor) + " " + std::to_string(c.IR));
    p.FPercIR = Currency(c.Perc);
    TNF_SERV n;
    n.wVlrContabil = Currency(c.Valor);
    n.wValorIRRF = Currency(c.IR);
    p.pCompletaImpNFSe(&n);
    EXPECT_EQ(n.wAliqIRRF, Currency(c.Aliq));
    EXPECT_EQ(n.wBaseIRRF, Currency::Parse(c.Base));
  }
  p.pCompletaImpNFSe(nullptr);
  // A value column of the text layouts in their written form: blank 0, grouped from 1.000,00.
  EXPECT_EQ(LeValorCampo("campo 23", "  ", cNumeroSimpliss), Currency());
  EXPECT_EQ(LeValorCampo("campo 23", "1.234,56", cNumeroSimpliss), Currency::Parse("1234.56"));
  EXPECT_EQ(LeValorCampo("campo 23", "1,234.56", cNumeroSimpliss), Currency::Parse("1234.56"));
  EXPECT_THROW(LeValorCampo("campo 23", "1,234,56", cNumeroSimpliss), ECampoNFSe);
}

// The fields of a line split at once are the fields the one-field reader gives, quotes, a leading
// separator and missing fields included.
TEST(SimplissNFSe, AllFieldsOfALineAsTheFieldReaderGivesThem) {
  for (const std::string l : {"1|101|A||x", "|1|2|", "1|\"a|b\"|c", "", "|", "a#b|c", "1|2|3|\"4", "sem separador"}) {
    SCOPED_TRACE(l);
    const std::vector<std::string> c = TObjNFSeImport::fRetornaCamposTXT(l, '|');
    for (int n = 1; n <= static_cast<int>(c.size()) + 2; ++n)
      EXPECT_EQ(n <= static_cast<int>(c.size()) ? c[static_cast<size_t>(n - 1)] : std::string(),
                TObjNFSeImport::fRetornaCampoTXT(n, l, '|'))
          << n;
  }
}

std::string LinhaCampos(int prCampos, const std::string& prQuarto, const std::string& prSegundo) {
  std::string w = "1|" + prSegundo + "|A|" + prQuarto;
  for (int i = 4; i < prCampos; ++i) w += "|";
  return w;
}

TEST(SimplissNFSe, RecognitionOfTheXmlAndOfTheImportText) {
  std::ifstream f(Fixture("importacao.txt"), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  struct TCaso {
    std::string Texto;
    bool Reconhece;
  };
  const std::string cXML =
      "<?xml?><nota><pre_inscricao_estadual/><cd_verificacao/><cd_natureza_operacao/><dt_cancelamento/>"
      "<cd_tributacao_municipio/><es_cnae/></nota>";
  const TCaso cCasos[] = {
      {LowerCase(s.str()), true},
      {cXML, true},
      {StringReplace(cXML, "<es_cnae/>", ""), false},
      {"simpliss|2\r\n" + LinhaCampos(77, "11222333000181", "10"), true},
      {"simpliss|2\n" + LinhaCampos(77, "52998224725", "10"), true},
      {"simpliss|2\r\n" + LinhaCampos(76, "11222333000181", "10"), false},
      {"simpliss|2|x\r\n" + LinhaCampos(77, "11222333000181", "10"), false},
      {"simpliss|2\r\n" + LinhaCampos(77, "112223330001", "10"), false},
      {"simpliss|2\r\n" + LinhaCampos(77, "11222333000181", "1a"), false},
      {"simpliss|2\r\n" + LinhaCampos(77, "11.222.333/01", "10"), false},
      {"<simpliss|2\r\n" + LinhaCampos(77, "11222333000181", "10"), false},
      {"simpliss|2", false},
      {"", false},
  };
  TComponent wDono(nullptr);
  TObjNFSEImport_Simpliss p(&wDono);
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Texto.substr(0, 60));
    EXPECT_EQ(p.fReconheceArquivo(c.Texto), c.Reconhece);
  }
}

}  // namespace SimplissNFSeTest_
}  // namespace escrita::teste
