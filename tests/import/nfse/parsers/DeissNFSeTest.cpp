// The DEISS parser: its fixed-column detailed and short records (amounts in cents, the payment
// condition, cancelled notes), the Santana de Parnaíba XML and its rule, and the format of each
// file of a run of text and XML files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_DEISS.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace DeissNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// A fixed-column line: each field at its position (from 1), amounts right-aligned.
struct TCampo {
  int Pos, Tam;
  std::string Texto;
  bool Direita = false;
};
std::string Linha(const std::vector<TCampo>& prCampos) {
  std::string l(1240, ' ');
  for (const TCampo& c : prCampos) {
    std::string t = c.Texto.substr(0, static_cast<size_t>(c.Tam));
    if (c.Direita) t = std::string(static_cast<size_t>(c.Tam) - t.size(), ' ') + t;
    l.replace(static_cast<size_t>(c.Pos - 1), t.size(), t);
  }
  return TrimRight(l);
}
// A detailed record of note 7 to the other party, with the fields the case changes.
std::string Detalhado(const std::string& prValor, const std::string& prDeducoes, const std::string& prISS,
                      const std::string& prSituacao, const std::string& prTomador = cCNPJOutroNFSe) {
  return Linha({{16, 8, "00000007"}, {24, 8, "20240510"}, {56, 6, "0107"}, {62, 14, prValor, true},
                {76, 14, prDeducoes, true}, {90, 14, prISS, true}, {105, 1, prSituacao}, {156, 2, "SP"},
                {158, 1, "J"}, {209, 14, prTomador}, {223, 100, "Cliente"}, {951, 14, "1500", true}});
}
// A short record of note 8 with the payment text given (20 characters as written).
std::string Curto(const std::string& prSituacao, const std::string& prPagamento) {
  return Linha({{1, 8, "00000008"}, {9, 16, "ABCD1234EFGH5678"}, {25, 10, "15/05/2024"}, {35, 10, prSituacao},
                {49, 8, "0107"}, {57, 5, "200", true}, {62, 18, "100000", true}, {80, 18, "0", true},
                {98, 18, "2000", true}, {224, 50, "Tomador Curto Ltda"}, {274, 18, cCNPJOutroNFSe},
                {292, 30, "Barueri"}, {322, 2, "SP"}, {324, 30, prPagamento}});
}

std::string Escreve(const std::string& prNome, const std::string& prTexto) {
  const auto d = escrita::teste::PastaDoProcesso() / "deiss";
  std::filesystem::create_directories(d);
  const std::string p = (d / prNome).string();
  std::ofstream(p, std::ios::binary) << prTexto;
  return p;
}

void Le(TLeituraNFSe& r, const std::vector<std::string>& prArquivos,
        const std::function<void(TObjNFSeImport_DEISS&)>& prAjusta = {}) {
  LeNFSe(r, "TObjNFSeImport_DEISS", prArquivos, cCNPJEmpresaNFSe, [&](TObjNFSeImport& o) {
    auto& p = dynamic_cast<TObjNFSeImport_DEISS&>(o);
    p.FSerie = "U";
    p.FCondPag = "V";
    if (prAjusta) prAjusta(p);
  });
}

TEST(DeissNFSe, DetailedRecordsOfTheFixture) {
  TLeituraNFSe r;
  Le(r, {ArquivoNFSe("deiss", "emitida.txt")});
  for (const auto& l : r.Incons) ADD_FAILURE() << l;
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = r.Nota("00000101");
  EXPECT_EQ(a.wDtEmissao, "20240505");
  EXPECT_EQ(a.wVlrContabil, C("1500.00"));
  EXPECT_EQ(a.wBaseISSQN, C("1500.00"));
  EXPECT_EQ(a.wValorISSQN, C("45.00"));
  EXPECT_EQ(a.wAliqISSQN, C("3.00"));
  EXPECT_EQ(a.wValorIRRF, C("22.50"));
  EXPECT_EQ(a.wVlrPISRet, C("9.75"));
  EXPECT_EQ(a.wFornecedor, "11.222.333/0001-81");
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wTipoLancSP, "E");
  EXPECT_EQ(a.wCFOP, "5.124-999");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wNomeCidNota, "Santana de Parnaíba");  // columns counted in characters of the file
  EXPECT_EQ(a.wObservacao, "Serviços de engenharia");
  // Deductions equal to the value: base 0 and rate 0.
  const TNF_SERV& b = r.Nota("00000102");
  EXPECT_EQ(b.wBaseISSQN, Currency());
  EXPECT_EQ(b.wAliqISSQN, Currency());
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdENDERECO, "AV Rio Negro");
  EXPECT_EQ(p->bdAPELIDO, "Cliente Paulista de ");
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_TRUE(p->bdEHCLIENTE);
  const TCLIENTES_FORNECEDORES* f = r.Pessoas.Busca("98765432100");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->bdTIPOPESSOA, 1);
  EXPECT_EQ(f->bdENDERECO, "Rua das Palmeiras");
}

TEST(DeissNFSe, CancelledDetailedRecordZeroedOnlyWhenAsked) {
  const std::string f = Escreve("canc.txt", Detalhado("200000", "0", "6000", "C") + "\r\n");
  for (bool wZerar : {false, true}) {
    TLeituraNFSe r;
    Le(r, {f}, [&](TObjNFSeImport_DEISS& p) { p.FZerarCanc = wZerar; });
    const TNF_SERV& n = r.Nota("00000007");
    EXPECT_EQ(n.wSitucaoSped, "02");
    EXPECT_EQ(n.wTipoNFGISS, "2");
    EXPECT_EQ(n.wTipoRecolhimento, "C");
    EXPECT_EQ(n.wVlrContabil, wZerar ? Currency() : C("2000.00"));
  }
}

TEST(DeissNFSe, AmountsInCents) {
  struct {
    const char* Texto;
    const char* Valor;
  } wCasos[] = {{"150000", "1500.00"}, {"5", "0.05"}, {"99", "0.99"}, {"100", "1.00"}, {"0", "0.00"}};
  for (const auto& k : wCasos) {
    TLeituraNFSe r;
    Le(r, {Escreve("v.txt", Detalhado(k.Texto, "0", "0", "N"))});
    EXPECT_EQ(r.Nota("00000007").wVlrContabil, C(k.Valor)) << k.Texto;
  }
  // An amount that is no number refuses that line, with its message; the next line is read.
  TLeituraNFSe r;
  Le(r, {Escreve("x.txt", Detalhado("12AB", "0", "0", "N") + "\r\n" + Curto("NORMAL", "A VISTA"))});
  EXPECT_EQ(r.Notas.Count(), 1);
  EXPECT_NO_THROW(r.Nota("00000008"));
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("linha 1"), std::string::npos) << r.Incons[0];
}

TEST(DeissNFSe, ForeignTakerIsAPersonOfType2) {
  TLeituraNFSe r;
  Le(r, {Escreve("ex.txt", Detalhado("1000", "0", "0", "N", "99999999999999"))});
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("99999999999999");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
}

TEST(DeissNFSe, ShortRecordPaymentConditionAndCancellation) {
  struct {
    const char* Pagamento;
    const char* Condicao;
  } wCasos[] = {{"A PRAZO", "P"},        {"a prazo", "P"},
                {"CONFORME CONTRATO", "O"}, {"CONTRA APRESENTAÇÃO", "O"},
                {"A VISTA", "V"},        {"", "V"}};
  for (const auto& k : wCasos) {
    TLeituraNFSe r;
    Le(r, {Escreve("c.txt", Curto("NORMAL", k.Pagamento))});
    const TNF_SERV& n = r.Nota("00000008");
    EXPECT_EQ(n.wCondicao, k.Condicao) << k.Pagamento;
    EXPECT_EQ(n.wDtEmissao, "20240515");
    EXPECT_EQ(n.wVlrContabil, C("1000.00"));
    EXPECT_EQ(n.wAliqISSQN, C("2.00"));
    EXPECT_EQ(n.wValorISSQN, C("20.00"));
    EXPECT_EQ(n.wESpecie, "NFS-e");
    EXPECT_EQ(n.wSitucaoSped, "");
  }
  TLeituraNFSe r;
  Le(r, {Escreve("c.txt", Curto("CANCELADA", "A VISTA"))}, [](TObjNFSeImport_DEISS& p) { p.FZerarCanc = true; });
  const TNF_SERV& n = r.Nota("00000008");
  EXPECT_EQ(n.wSitTrib, "C");
  EXPECT_EQ(n.wTipoNFGISS, "2");
  EXPECT_EQ(n.wVlrContabil, C("1000.00"));  // the short record is never zeroed
}

TEST(DeissNFSe, HeadingWrapperAndBlankLinesGiveNothing) {
  const std::string f = Escreve("h.txt", "NF;LINK_NF-E\r\n NF-E NUMERO\r\n<ListaGeralKVT>\r\n\r\n   \r\n" +
                                             Detalhado("1000", "0", "0", "N") + "\r\n");
  TLeituraNFSe r;
  Le(r, {f});
  EXPECT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Pessoas.Count(), 1);
}

// A line that is neither record nor heading (a total at the end, a line of another layout) gives no
// note: refused with its line when its file holds records, and a file of such lines alone is one
// without notes of the layout, told once. Each file on its own: the second file's lines are
// numbered from 1 and its records do not make the first file's lines refused.
TEST(DeissNFSe, LinesThatAreNoRecordGiveNoNote) {
  const std::string wTotal = "TOTAL DE NOTAS: 2        VALOR TOTAL: 2000,00";
  const std::string wOutro = "1002000000000                    20240301";
  struct {
    const char* Caso;
    std::vector<std::string> Textos;  // one file each
    int Notas;
    std::vector<std::string> Incons;  // the beginnings of the findings, in order
  } wCasos[] = {
      {"total after the records",
       {"NF;DATA;LINK_NF-E\r\n" + Detalhado("1000", "0", "0", "N") + "\r\n" + Curto("NORMAL", "A VISTA") + "\r\n" +
        wTotal + "\r\n\r\n"},
       2,
       {"Linha que não é nota do leiaute (nem registro detalhado, nem resumido, nem cabeçalho) - linha 4 não importada"}},
      {"lines of another layout before a record",
       {wOutro + "\r\n" + wOutro + "\r\n" + Detalhado("1000", "0", "0", "N")},
       1,
       {"Linha que não é nota do leiaute (nem registro detalhado, nem resumido, nem cabeçalho) - linha 1 não importada",
        "Linha que não é nota do leiaute (nem registro detalhado, nem resumido, nem cabeçalho) - linha 2 não importada"}},
      {"a file of another layout beside a file of records",
       {wOutro + "\r\n" + wTotal + "\r\n", Detalhado("1000", "0", "0", "N") + "\r\n" + wTotal},
       1,
       {"Nenhuma nota deste leiaute no arquivo: ",
        "Linha que não é nota do leiaute (nem registro detalhado, nem resumido, nem cabeçalho) - linha 2 não importada"}},
  };
  for (const auto& k : wCasos) {
    SCOPED_TRACE(k.Caso);
    std::vector<std::string> wArquivos;
    for (size_t i = 0; i < k.Textos.size(); ++i)
      wArquivos.push_back(Escreve("outras" + std::to_string(i) + ".txt", k.Textos[i]));
    TLeituraNFSe r;
    Le(r, wArquivos);
    EXPECT_EQ(r.Notas.Count(), k.Notas);
    ASSERT_EQ(r.Incons.size(), k.Incons.size()) << (r.Incons.empty() ? "" : r.Incons.front());
    for (size_t i = 0; i < k.Incons.size(); ++i) EXPECT_EQ(r.Incons[i].rfind(k.Incons[i], 0), 0u) << r.Incons[i];
  }
}

TEST(DeissNFSe, EachFileReadInItsOwnFormat) {
  // A .TXT file beside an XML file: the text read as lines, the XML as notes.
  TLeituraNFSe r;
  Le(r, {ArquivoNFSe("deiss", "emitida.txt"), ArquivoNFSe("deiss", "santana.xml")});
  for (const auto& l : r.Incons) ADD_FAILURE() << l;
  EXPECT_EQ(r.Notas.Count(), 5);
  EXPECT_NO_THROW(r.Nota("00000101"));
  EXPECT_NO_THROW(r.Nota("3301"));
}

TEST(DeissNFSe, SantanaNotesBothSides) {
  TLeituraNFSe r;
  Le(r, {ArquivoNFSe("deiss", "santana.xml")});
  for (const auto& l : r.Incons) ADD_FAILURE() << l;
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& e = r.Nota("3301");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wDtEmissao, "20240514");
  EXPECT_EQ(e.wVlrContabil, C("1250.00"));
  EXPECT_EQ(e.wAliqISSQN, C("2.00"));
  EXPECT_EQ(e.wValorISSQN, C("25.00"));
  EXPECT_EQ(e.wVlrCofinsRet, C("37.50"));
  EXPECT_EQ(e.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(e.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(e.wDescServico, "Desenvolvimento de sistemas");
  const TNF_SERV& t = r.Nota("918");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wVlrISSRet, C("20.00"));
  EXPECT_EQ(t.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(t.wFornecedor, cCNPJOutroNFSe);
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_TRUE(p->bdEHFORNECEDOR);  // refreshed by the taken note
}

TEST(DeissNFSe, SantanaRule) {
  struct {
    const char* Xml;
    bool Santana;
  } wCasos[] = {
      {"<nfse><Tomador><municipio>Santana de Parnaíba</municipio></Tomador><Assinatura>x</Assinatura></nfse>", true},
      {"<nfse><Prestador><Municipio>Santana de Parnaíba</Municipio></Prestador><Assinatura>x</Assinatura></nfse>", true},
      {"<nfse><Tomador><municipio>SANTANA DE PARNAÍBA</municipio></Tomador><Assinatura>x</Assinatura></nfse>", false},
      {"<nfse><Tomador><municipio>Santana de Parnaíba</municipio></Tomador></nfse>", false},
      {"<nfse><Tomador><municipio>Santana de Parnaíba</municipio></Tomador><Assinatura> </Assinatura></nfse>", false},
      {"<nfse><Tomador><municipio>Barueri</municipio></Tomador><Assinatura>x</Assinatura></nfse>", false},
      {"<nfse><Assinatura>x</Assinatura></nfse>", false}};
  for (const auto& k : wCasos) {
    TXMLX_Doc d;
    d.LoadFromText(k.Xml);
    EXPECT_EQ(TObjNFSeImport_DEISS::fValidaSantanaParnaiba(d.FNode), k.Santana) << k.Xml;
  }
  EXPECT_FALSE(TObjNFSeImport_DEISS::fValidaSantanaParnaiba(nullptr));
}

TEST(DeissNFSe, SantanaNoteWithoutTakerNameMakesNoPerson) {
  const std::string f = Escreve("s.xml",
      "<?xml version=\"1.0\"?><nfses><nfse><NF><Numero>5</Numero><Data_Emissao>2024-05-01</Data_Emissao></NF>"
      "<Prestador><CNPJ>11222333000181</CNPJ><Municipio>Santana de Parnaíba</Municipio></Prestador>"
      "<Tomador><CNPJ>12345678000195</CNPJ><municipio>Barueri</municipio><Nome></Nome></Tomador>"
      "<Totais><Valor_Total>100,00</Valor_Total></Totais><Assinatura>x</Assinatura></nfse></nfses>");
  TLeituraNFSe r;
  Le(r, {f});
  EXPECT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Pessoas.Count(), 0);
}

TEST(DeissNFSe, AbrasfFileGoesToTheAbrasfReading) {
  TLeituraNFSe r;
  Le(r, {ArquivoNFSe("abrasf", "emitida.xml")});
  for (const auto& l : r.Incons) ADD_FAILURE() << l;
  EXPECT_GT(r.Notas.Count(), 0);
  EXPECT_FALSE(dynamic_cast<TObjNFSeImport_DEISS&>(*r.Parser).wEhSantanaDeParnaiba);
}

TEST(DeissNFSe, Recognition) {
  struct {
    const char* Texto;
    bool Sim;
  } wCasos[] = {{"nf;link_nf-e;cnpj_tomador;valor_total", true},
                {"<?xml?><nfse><assinatura>x</assinatura><municipio>santana de parnaíba</municipio></nfse>", true},
                {" <nfse><assinatura>x</assinatura><municipio>santana de parnaíba</municipio></nfse>", false},
                {"<nfse><municipio>santana de parnaíba</municipio></nfse>", false},
                {"link_nf-e;cnpj_tomador", false}};
  TComponent d(nullptr);
  TObjNFSeImport_DEISS p(&d);
  for (const auto& k : wCasos) EXPECT_EQ(p.fReconheceArquivo(k.Texto), k.Sim) << k.Texto;
}

}  // namespace DeissNFSeTest_
