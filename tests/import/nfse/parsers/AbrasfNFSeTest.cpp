// The Abrasf parser and its note reader over the fixtures of the layout and over small notes made
// from one template (a case changes only what it is about); the city complements and the
// cancelled-note checks found by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace AbrasfNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

bool Contem(const std::vector<std::string>& prLinhas, const std::string& prTrecho) {
  for (const auto& l : prLinhas)
    if (l.find(prTrecho) != std::string::npos) return true;
  return false;
}

// One note: provider, taker, the inside of "Valores", extra elements of the note and of the
// taker, and what wraps "InfNfse" (CompNfse/Nfse unless prSemComp).
struct TNota {
  std::string Numero = "7";
  std::string Prestador = cCNPJEmpresaNFSe;
  std::string Tomador = cCNPJOutroNFSe;
  std::string Valores = "<ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss>"
                        "<BaseCalculo>1000.00</BaseCalculo><Aliquota>5</Aliquota><IssRetido>2</IssRetido>";
  std::string Extra;          // inside InfNfse
  std::string Servicos;       // replaces the single Servico
  std::string TomadorExtra;   // inside TomadorServico, after the identification
  std::string ForaDoNfse;     // inside CompNfse, after Nfse
  bool SemComp = false;
  std::string Cidade = "4205407";
};

std::string XmlNota(const TNota& n) {
  std::string wServico = n.Servicos.empty() ? "<Servico><Valores>" + n.Valores +
                                                  "</Valores><ItemListaServico>1401</ItemListaServico>"
                                                  "<CodigoTributacaoMunicipio>0107</CodigoTributacaoMunicipio>"
                                                  "<CodigoMunicipio>" + n.Cidade + "</CodigoMunicipio></Servico>"
                                            : n.Servicos;
  const std::string wTomador =
      n.Tomador.empty() ? "" : "<IdentificacaoTomador><CpfCnpj><Cnpj>" + n.Tomador + "</Cnpj></CpfCnpj></IdentificacaoTomador>";
  std::string inf = "<InfNfse><Numero>" + n.Numero + "</Numero><DataEmissao>2024-05-10T10:00:00</DataEmissao>" +
                    n.Extra + wServico + "<PrestadorServico><IdentificacaoPrestador><Cnpj>" + n.Prestador +
                    "</Cnpj></IdentificacaoPrestador><RazaoSocial>Prestador</RazaoSocial></PrestadorServico>"
                    "<TomadorServico>" + wTomador + n.TomadorExtra +
                    "<RazaoSocial>Tomador Servicos Ltda</RazaoSocial></TomadorServico></InfNfse>";
  if (n.SemComp) return "<Nfse>" + inf + "</Nfse>";
  return "<CompNfse><Nfse>" + inf + "</Nfse>" + n.ForaDoNfse + "</CompNfse>";
}

// A file of the notes, written in the test's folder.
std::string Arquivo(const std::string& prNome, const std::vector<TNota>& prNotas) {
  const auto d = escrita::teste::PastaDoProcesso() / "abrasf";
  std::filesystem::create_directories(d);
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ConsultarNfseResposta><ListaNfse>";
  for (const TNota& n : prNotas) x += XmlNota(n);
  x += "</ListaNfse></ConsultarNfseResposta>\n";
  const std::string p = (d / prNome).string();
  std::ofstream(p, std::ios::binary) << x;
  return p;
}

void Le(TLeituraNFSe& r, const std::vector<TNota>& prNotas, const std::function<void(TObjNFSEImport_Abrasf&)>& prAjusta = {}) {
  LeNFSe(r, "TObjNFSEImport_Abrasf", {Arquivo("notas.xml", prNotas)}, cCNPJEmpresaNFSe, [&](TObjNFSeImport& o) {
    if (prAjusta) prAjusta(dynamic_cast<TObjNFSEImport_Abrasf&>(o));
  });
}

TEST(NFSeAbrasfParser, IssuedAndTakenNotesOfTheFixtures) {
  TLeituraNFSe r;
  LeNFSe(r, "tobjnfseimport_abrasf", {ArquivoNFSe("abrasf", "emitida.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);
  for (const auto& m : r.Incons) ADD_FAILURE() << m;
  // Issued: keyed "_" + number, the provider's punctuated CNPJ matched by its digits.
  ASSERT_NE(r.Notas.Busca("_101"), nullptr);
  const TNF_SERV& n = *r.Notas.Busca("_101");
  EXPECT_EQ(n.wTipoLancSP, "E");
  EXPECT_EQ(n.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(n.wDtEmissao, "20240305");
  EXPECT_EQ(n.wDtCompetencia, "20240301");
  EXPECT_EQ(n.wSerie, "A1");
  EXPECT_EQ(n.wChaveNFSe, "AB12CD34");
  EXPECT_EQ(n.wAliqISSQN, C("5"));
  EXPECT_EQ(n.wBaseISSQN, C("1000"));
  EXPECT_EQ(n.wValorISSQN, C("50"));
  // The unconditional discount is the difference between service value and base.
  EXPECT_EQ(n.wVlrDesconto, C("200"));
  EXPECT_EQ(n.wVlrContabil, C("1000"));
  EXPECT_EQ(n.wVlrOutras, Currency());
  EXPECT_EQ(n.wValorIRRF, C("15"));
  EXPECT_EQ(n.wCodAtvSer, "14.01");
  EXPECT_EQ(n.wSitucaoSped, "00");
  EXPECT_EQ(n.wTipoNFGISS, "1");
  EXPECT_EQ(n.wCondicao, "V");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->bdEHCLIENTE);
  EXPECT_EQ(p->bdTIPOPESSOA, 0);
  EXPECT_EQ(p->bdNOME, "Tomador Servicos Ltda");
  EXPECT_EQ(p->bdCODCID, "3550308");  // five digits and the state's code in front
  // The later notes of the same taker name it without address or contact: what the first gave stays.
  EXPECT_EQ(p->bdFONE, "1133334444");
  // StatusNfse 2: cancelled, zero values, no annulment date.
  const TNF_SERV& c = r.Nota("102");
  EXPECT_EQ(c.wSitucaoSped, "02");
  EXPECT_EQ(c.wSitTrib, "C");
  EXPECT_EQ(c.wCondicao, "O");
  EXPECT_EQ(c.wObservacao, "NFS-e cancelada");
  EXPECT_EQ(c.wVlrContabil, Currency());
  EXPECT_EQ(c.wBaseISSQN, Currency());
  EXPECT_EQ(c.wValorISSQN, Currency());
  EXPECT_EQ(c.wAliqISSQN, Currency());
  EXPECT_EQ(c.wDtAnulacao, "");
  // The cancellation of the note's CompNfse (code 2): cancelled with its date.
  EXPECT_EQ(r.Nota("103").wSitucaoSped, "02");
  EXPECT_EQ(r.Nota("103").wDtAnulacao, "20240310");

  TLeituraNFSe t;
  LeNFSe(t, "TObjNFSEImport_Abrasf", {ArquivoNFSe("abrasf", "tomada.xml")});
  ASSERT_EQ(t.Notas.Count(), 1);
  ASSERT_NE(t.Notas.Busca(std::string(cCNPJOutroNFSe) + "_201"), nullptr);
  const TNF_SERV& m = t.Nota("201");
  EXPECT_EQ(m.wTipoLancSP, "R");
  EXPECT_EQ(m.wIdCliente, cCNPJEmpresaNFSe);
  EXPECT_EQ(m.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(m.wUFNota, "SP");
  EXPECT_EQ(m.wVlrISSRet, C("60"));
  EXPECT_EQ(m.wTipoNFGISS, "5");
  EXPECT_EQ(m.wVlrPISRet, C("13"));
  EXPECT_EQ(m.wCodAtvSer, "17.01");
  const TCLIENTES_FORNECEDORES* f = t.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->bdEHFORNECEDOR);
  EXPECT_EQ(f->bdAPELIDO, "Consultoria SP");
  EXPECT_EQ(f->bdENDERECO, "Rua Augusta,500");
  EXPECT_EQ(f->bdBAIRRO, "Consolacao");
  EXPECT_EQ(t.Pessoas.Busca(cCNPJEmpresaNFSe), nullptr);
}

TEST(NFSeAbrasfParser, NoteOfAnotherCompanyLeavesItsLineOnly) {
  TNota o;
  o.Prestador = cCNPJOutroNFSe;
  o.Tomador = "44555666000181";
  TNota e;
  e.Numero = "8";
  TLeituraNFSe r;
  Le(r, {o, e});
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_NE(r.Notas.Busca("_8"), nullptr);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_EQ(r.Incons[0], "O documento número '7' não pertence a esta empresa! CNPJ do prestador: "
                         "'12.345.678/0001-95'. CNPJ do tomador: '44.555.666/0001-81'.");
  EXPECT_EQ(r.Pessoas.Count(), 1);
}

// Cancellation rules, each on one note.
TEST(NFSeAbrasfParser, CancellationRules) {
  struct TCaso {
    const char* Nome;
    TNota Nota;
    bool Cancelada;
  };
  auto N = [](auto f) {
    TNota n;
    f(n);
    return n;
  };
  const TCaso cCasos[] = {
      {"Status 2 outside 3204252", N([](TNota& n) { n.SemComp = true; n.Extra = "<Status>2</Status>"; }), false},
      {"Status 2 in 3204252", N([](TNota& n) { n.SemComp = true; n.Extra = "<Status>2</Status>"; n.Cidade = "3204252"; }), true},
      {"RPS status 2 anywhere",
       N([](TNota& n) { n.SemComp = true; n.Extra = "<IdentificacaoRps><Numero>1</Numero><Status>2</Status></IdentificacaoRps>"; }),
       true},
      {"confirmation false beats the cancellation element",
       N([](TNota& n) {
         n.ForaDoNfse = "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>false</Sucesso>"
                        "<DataHora>2024-05-11T10:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>";
       }),
       false},
      {"confirmation true",
       N([](TNota& n) {
         n.ForaDoNfse = "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                        "</InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>";
       }),
       true},
      {"a cancellation element with its code",
       N([](TNota& n) {
         n.ForaDoNfse = "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>1"
                        "</CodigoCancelamento></InfPedidoCancelamento></Pedido></Confirmacao></NfseCancelamento>";
       }),
       true},
      {"status 3 with a description",
       N([](TNota& n) {
         n.ForaDoNfse = "<Situacao><Status>3</Status><DescricaoCancelamento>Erro</DescricaoCancelamento></Situacao>";
       }),
       true},
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.Nome);
    TLeituraNFSe r;
    Le(r, {c.Nota});
    ASSERT_EQ(r.Notas.Count(), 1);
    EXPECT_EQ(r.Notas.Item(0).wSitucaoSped, c.Cancelada ? "02" : "00");
    EXPECT_EQ(r.Notas.Item(0).wVlrContabil, c.Cancelada ? Currency() : C("1000"));
  }
}

TEST(NFSeAbrasfParser, ValuesRatesWithheldIssAndNumbers) {
  // ISS withheld flag: the text between "1" and "2".
  struct TRetido {
    const char* Flag;
    bool Retido;
  };
  for (const TRetido& c : {TRetido{"1", true}, TRetido{"10", true}, TRetido{"1.5", true}, TRetido{"2", false},
                           TRetido{"", false}}) {
    SCOPED_TRACE(c.Flag);
    TNota n;
    n.Valores = std::string("<ValorServicos>1000.00</ValorServicos><ValorIss>50.00</ValorIss><BaseCalculo>1000.00</BaseCalculo>"
                            "<Aliquota>5</Aliquota><IssRetido>") +
                c.Flag + "</IssRetido>";
    TLeituraNFSe r;
    Le(r, {n});
    ASSERT_EQ(r.Notas.Count(), 1);
    EXPECT_EQ(r.Notas.Item(0).wTipoNFGISS, c.Retido ? "5" : "1");
    // Withheld without a withheld amount: the ISS; a flag written as an amount is that amount.
    EXPECT_EQ(r.Notas.Item(0).wVlrISSRet, !c.Retido ? Currency() : std::string(c.Flag) == "1.5" ? C("1.5") : C("50"));
  }
  // Rates as given: hundredths, fraction or percentage.
  for (const char* a : {"0.05", "5.00", "500"}) {
    TNota n;
    n.Valores = std::string("<ValorServicos>1000.00</ValorServicos><BaseCalculo>1000.00</BaseCalculo><Aliquota>") + a +
                "</Aliquota>";
    TLeituraNFSe r;
    Le(r, {n});
    EXPECT_EQ(r.Notas.Item(0).wAliqISSQN, C("5")) << a;
    EXPECT_EQ(r.Notas.Item(0).wValorISSQN, C("50")) << a;
  }
  // Two services: values and deductions added, income tax of the last.
  TNota d;
  d.Servicos = "<Servico><Valores><ValorServicos>600.00</ValorServicos><ValorDeducoes>10.00</ValorDeducoes>"
               "<ValorIr>9.00</ValorIr><ValorIss>30.00</ValorIss><BaseCalculo>600.00</BaseCalculo><Aliquota>5</Aliquota>"
               "</Valores></Servico><Servico><Valores><ValorServicos>400.00</ValorServicos><ValorDeducoes>5.00</ValorDeducoes>"
               "<ValorIr>6.00</ValorIr><ValorIss>20.00</ValorIss><BaseCalculo>400.00</BaseCalculo></Valores></Servico>";
  TLeituraNFSe r;
  Le(r, {d});
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).wVlrContabil, C("1000"));
  EXPECT_EQ(r.Notas.Item(0).wVlrDeducoes, C("15"));
  EXPECT_EQ(r.Notas.Item(0).wValorIRRF, C("6"));
  EXPECT_EQ(r.Notas.Item(0).wValorISSQN, C("50"));
  EXPECT_EQ(r.Notas.Item(0).wBaseISSQN, C("1000"));

  // A 15-character number: year and sequence; kept whole when the company keeps numbers.
  TNota l;
  l.Numero = "202400000000123";
  TLeituraNFSe a, b;
  Le(a, {l});
  EXPECT_EQ(a.Notas.Item(0).wNrDocInicial, "2024123");
  EXPECT_EQ(a.Notas.Chave(0), "_202400000000123");
  Le(b, {l}, [](TObjNFSEImport_Abrasf& p) { p.SetManterNRDocOriginal(true); });
  EXPECT_EQ(b.Notas.Item(0).wNrDocInicial, "202400000000123");
}

TEST(NFSeAbrasfParser, MonthYearNotANumberRefusesThatNoteOnly) {
  TNota x;
  x.Extra = "<Competencia>ab/2024</Competencia>";
  TNota ok;
  ok.Numero = "9";
  ok.Extra = "<Competencia>05/2024</Competencia>";
  TLeituraNFSe r;
  Le(r, {x, ok});
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).wNrDocInicial, "9");
  EXPECT_EQ(r.Notas.Item(0).wDtCompetencia, "20240531");
  EXPECT_TRUE(Contem(r.Incons, "Data inválida no campo Competencia: ab/2024 - nota 7 não importada do arquivo:"));
  EXPECT_EQ(r.Pessoas.Count(), 1);
}

TEST(NFSeAbrasfParser, ForeignTakerByItsAddress) {
  TNota n;
  n.Tomador = "";
  n.TomadorExtra = "<Endereco><Endereco>5th Avenue</Endereco><Numero>1</Numero><CodigoMunicipio>0</CodigoMunicipio></Endereco>";
  TLeituraNFSe r;
  Le(r, {n}, [](TObjNFSEImport_Abrasf& p) { p.wClientesExterior = true; });
  ASSERT_EQ(r.Notas.Count(), 1);
  const TNF_SERV& m = r.Notas.Item(0);
  EXPECT_EQ(m.wUFNota, "EX");
  EXPECT_EQ(m.wCodCidNota, "9999999");
  EXPECT_EQ(m.wIdCliente, "Tomador Servicos Ltd");
  const TCLIENTES_FORNECEDORES* p = r.Pessoas.Busca("Tomador Servicos Ltd");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bdCNPJCPF, "");
  EXPECT_EQ(p->bdTIPOPESSOA, 2);
}

TEST(NFSeAbrasfParser, RecognitionAndSettings) {
  TComponent d(nullptr);
  TObjNFSEImport_Abrasf p(&d);
  EXPECT_FALSE(p.fReconheceArquivo("<nfse xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infnfse>"));
  EXPECT_TRUE(p.fReconheceArquivo("<ns2:nfse><numerodocumento>1</numerodocumento>"));
  EXPECT_FALSE(p.fReconheceArquivo("<ns2:nfse><numerodocumento>1</numerodocumento><tcnfcompnfse>"));
  EXPECT_TRUE(p.fReconheceArquivo(LowerCase(DecodeText(ReadFileBytes(ArquivoNFSe("abrasf", "tomada.xml"))))));
  EXPECT_FALSE(p.fReconheceArquivo("<notas><item>"));
  EXPECT_EQ(p.GetFormatoImp(), tfXML);
  p.SetTagAtividade("0");
  EXPECT_EQ(p.GetTagAtividadeElemento(), "CodigoTributacaoMunicipio");
  EXPECT_EQ(p.GetTipoTagAtividade(), 0);
  // The activity as written from "CodigoTributacaoMunicipio" under tag 0.
  TNota n;
  TLeituraNFSe r;
  Le(r, {n}, [](TObjNFSEImport_Abrasf& a) { a.SetTagAtividade("0"); });
  EXPECT_EQ(r.Notas.Item(0).wCodAtvSer, "0107");
  EXPECT_EQ(r.Notas.Item(0).wCodAtv, "14.01");
}

TEST(NFSeAbrasfParser, InfNfseElementsOfOneHolderAreNotesOfTheirOwn) {
  TNota a, b;
  b.Numero = "8";
  std::string x = XmlNota(a);
  const std::string wInfB = XmlNota(b).substr(XmlNota(b).find("<InfNfse>"));
  const std::string wSoInfB = wInfB.substr(0, wInfB.find("</InfNfse>") + 10);
  x.insert(x.find("</Nfse>"), wSoInfB);
  const auto dir = escrita::teste::PastaDoProcesso() / "abrasf";
  std::filesystem::create_directories(dir);
  const std::string f = (dir / "duas.xml").string();
  std::ofstream(f, std::ios::binary) << "<?xml version=\"1.0\"?><Lista>" + x + "</Lista>";
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_Abrasf", {f});
  EXPECT_EQ(r.Notas.Count(), 2);
}

// ---- complements and checks

struct TComplementado {
  TListaNotasNFSe Notas, Canceladas;
  TListaPessoasNFSe Pessoas;
};

TEST(NFSeAbrasfComplementos, ActivityCodesOfNiteroiAndBeloHorizonte) {
  TComponent d(nullptr);
  TObjNFSEImport_Abrasf p(&d);
  ASSERT_FALSE(fComplementoAbrasf(p, "Inexistente"));
  auto wNiteroi = fComplementoAbrasf(p, "pComplementaNiteroi");
  ASSERT_TRUE(wNiteroi);
  TComplementado c;
  for (const auto& [a, b] : std::vector<std::pair<std::string, std::string>>{
           {"1401", "14.01"}, {"107", "1.07"}, {"14.01", "14.01"}, {"01401", "01401"}}) {
    TNF_SERV n;
    n.wCodAtvSer = a;
    wNiteroi(nullptr, c.Notas, n, c.Canceladas, c.Pessoas);
    EXPECT_EQ(n.wCodAtvSer, b) << a;
  }
  // Belo Horizonte in MG: the activity of the service padded to nine characters.
  TXMLX_Doc doc;
  doc.LoadFromText("<CompNfse><Nfse><InfNfse><Servico><Valores><ValorDeducoes>0</ValorDeducoes></Valores>"
                   "<ItemListaServico>1401</ItemListaServico></Servico></InfNfse></Nfse></CompNfse>");
  TXMLX_Node* wInf = doc.GetListNodes("InfNfse")[0];
  p.SetTagAtividade("1");
  p.FUFEmpresa = "MG";
  TNF_SERV n;
  n.wTipoLancSP = "E";
  n.wSitucaoSped = "00";
  fComplementoAbrasf(p, "BeloHorizonte")(wInf, c.Notas, n, c.Canceladas, c.Pessoas);
  EXPECT_EQ(n.wCodAtvSer, "000001401");
  EXPECT_EQ(n.wCodAtv, "000001401");
  EXPECT_EQ(n.wCFOP_StaMaria, "1");
  EXPECT_EQ(n.wSituacaoISS, "N");
  EXPECT_EQ(n.wModDocumento, "5");
  EXPECT_EQ(n.wTipoRecolhimento, "A");
}

TEST(NFSeAbrasfComplementos, MaringaDropsOnlyItsOwnCancelledTakenNote) {
  // Two providers' note 7 taken by the company, one cancelled: only that one leaves.
  TNota a, b;
  a.Prestador = cCNPJOutroNFSe;
  a.Tomador = cCNPJEmpresaNFSe;
  b.Prestador = "44555666000181";
  b.Tomador = cCNPJEmpresaNFSe;
  b.Extra = "<StatusNfse>2</StatusNfse>";
  TLeituraNFSe r;
  Le(r, {a, b}, [](TObjNFSEImport_Abrasf& p) { p.FOnComplementoNF = fComplementoAbrasf(p, "Maringa"); });
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Chave(0), std::string(cCNPJOutroNFSe) + "_7");
  EXPECT_TRUE(r.Notas.Item(0).wRecImpPalhoca);
}

TEST(NFSeAbrasfComplementos, CancelledNoteChecks) {
  TComponent d(nullptr);
  TObjNFSEImport_Abrasf p(&d);
  ASSERT_FALSE(fVerificaCancelamentoAbrasf(p, "Outra"));
  TXMLX_Doc doc;
  doc.LoadFromText("<Lista><Nfse><InfNfse Id=\"55\"><Status>1</Status></InfNfse></Nfse>"
                   "<Nfse><InfNfse Id=\"55\"><SituacaoNota>1</SituacaoNota><Status>2</Status></InfNfse></Nfse>"
                   "<NfseCancelamento><Numero>55</Numero></NfseCancelamento></Lista>");
  auto wIpatinga = fVerificaCancelamentoAbrasf(p, "fVerificaNotaCanceladaIpatingaMG");
  EXPECT_FALSE(wIpatinga(doc.FNode, 0));  // the first child never
  EXPECT_TRUE(wIpatinga(doc.FNode, 1));
  // Porto Velho: SituacaoNota decides when given; Sooretama reads Status alone.
  EXPECT_FALSE(fVerificaCancelamentoAbrasf(p, "PortoVelhoRO")(doc.FNode, 1));
  EXPECT_TRUE(fVerificaCancelamentoAbrasf(p, "SooretamaES")(doc.FNode, 1));
  EXPECT_FALSE(fVerificaCancelamentoAbrasf(p, "PortoVelhoRO")(doc.FNode, 7));
  EXPECT_FALSE(fVerificaCancelamentoAbrasf(p, "PortoVelhoRO")(nullptr, -1));
}

}  // namespace AbrasfNFSeTest_
