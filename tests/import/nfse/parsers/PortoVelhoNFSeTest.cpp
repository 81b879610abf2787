// Porto Velho's own layout and its fallback to the standard Abrasf model: the city's files and the
// standard files read in one run, the note of another company and the date forms of the layout.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_PortoVelho.h"
#include "platform/rtl/StrUtils.h"
#include "support/PastaTemporaria.h"

using namespace escrita;
using namespace escrita::teste;

namespace PortoVelhoNFSeTest_ {

Currency C(const char* v) { return Currency::Parse(v); }

// As the Abrasf manager runs it for the city: created directly, the fallback as asked.
void LePV(TLeituraNFSe& r, const std::vector<std::string>& prArquivos, bool prFallback,
          const std::string& prCNPJ = cCNPJEmpresaNFSe, const std::string& prTagData = "0") {
  r.Dono = std::make_unique<TComponent>(nullptr);
  auto* p = new TObjNFSeImport_PortoVelho(r.Dono.get());
  r.Parser = p;
  r.Arquivos.clear();
  for (const auto& a : prArquivos) r.Arquivos.push_back({a, 0});
  p->FListArqs = &r.Arquivos;
  p->pSetEmpresa(1, 0, prCNPJ, Currency(), "", 0);
  p->SetTentar_Abrasf_Padrao(prFallback);
  p->SetTagDataNF(prTagData);
  p->FProduto = "SERV";
  if (p->fValidaArquivo()) p->ExtrairDados(r.Notas, r.Pessoas, r.Canceladas);
  r.Incons = p->FListaIncons;
}

std::string Escreve(const std::string& prNome, const std::string& prTexto) {
  const auto d = escrita::teste::PastaDoProcesso() / "portovelho";
  std::filesystem::create_directories(d);
  const std::string p = (d / prNome).string();
  std::ofstream(p, std::ios::binary) << prTexto;
  return p;
}

TEST(PortoVelhoNFSe, OwnLayoutNotesAndTheirPersons) {
  TLeituraNFSe r;
  LePV(r, {ArquivoNFSe("portovelho", "notas.xml")}, false);
  ASSERT_EQ(r.Notas.Count(), 3);
  const TNF_SERV& a = r.Nota("101");
  EXPECT_EQ(a.wFornecedor, cCNPJEmpresaNFSe);
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  EXPECT_EQ(a.wSerie, "A");
  EXPECT_EQ(a.wDtEmissao, "20240510");
  EXPECT_EQ(a.wIndicador, "N");
  EXPECT_EQ(a.wSitucaoSped, "00");
  EXPECT_EQ(a.wTipoNFGISS, "5");  // withheld on a regular note
  EXPECT_EQ(a.wCodAtvSer, "14.01");
  EXPECT_EQ(a.wProduto, "SERV");
  EXPECT_EQ(a.wVlrContabil, C("1500.00"));
  EXPECT_EQ(a.wBaseISSQN, C("1500.00"));
  EXPECT_EQ(a.wAliqISSQN, C("3.00"));
  EXPECT_EQ(a.wValorISSQN, C("45.00"));
  EXPECT_EQ(a.wVlrISSRet, C("45.00"));
  EXPECT_EQ(a.wVlrPISRet, C("9.75"));
  EXPECT_EQ(a.wValorIRRF, C("22.50"));

  // A cancelled note keeps its amounts; ISS not withheld.
  const TNF_SERV& b = r.Nota("102");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(b.wSITDOCSPED, 2);
  EXPECT_EQ(b.wTipoNFGISS, "2");
  EXPECT_EQ(b.wIndicador, "S");
  EXPECT_EQ(b.wVlrContabil, C("300.00"));
  EXPECT_EQ(b.wVlrISSRet, Currency());
  EXPECT_EQ(b.wCodAtvSer, "01.07");

  // Without SituacaoNota, Status 1 is a regular note; taken by the company.
  const TNF_SERV& c = r.Nota("55");
  EXPECT_EQ(c.wSitucaoSped, "00");
  EXPECT_EQ(c.wFornecedor, cCNPJOutroNFSe);
  EXPECT_EQ(c.wIdCliente, cCNPJEmpresaNFSe);

  // The same party as taker of 101 and provider of 55: one person, the taken note adding its IM.
  const TCLIENTES_FORNECEDORES* t = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bdNOME, "Rondônia Serviços Ltda");
  EXPECT_EQ(t->bdIM, "445566");
  const TCLIENTES_FORNECEDORES* m = r.Pessoas.Busca("98765432100");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->bdNOME, "Maria da Silva");
  EXPECT_EQ(m->bdUF, "RO");
}

TEST(PortoVelhoNFSe, TakenNotePersonHoldsDocumentAndRegistrationOnly) {
  const std::string f = Escreve("tomada.xml",
      "<?xml version=\"1.0\"?><L><NFSE><NumeroNota>8</NumeroNota><DataEmissao>2024-05-01</DataEmissao>"
      "<SituacaoNota>1</SituacaoNota><Inscricao>123</Inscricao><Prestador><NumeroDocumento>12345678000195"
      "</NumeroDocumento></Prestador><Tomador><Documento>11222333000181</Documento><Nome>Empresa</Nome>"
      "<Uf>RO</Uf></Tomador></NFSE></L>");
  TLeituraNFSe r;
  LePV(r, {f}, false);
  ASSERT_EQ(r.Pessoas.Count(), 1);
  const TCLIENTES_FORNECEDORES& p = r.Pessoas.Item(0);
  EXPECT_EQ(p.bdCNPJCPF, cCNPJOutroNFSe);
  EXPECT_EQ(p.bdIM, "123");
  EXPECT_EQ(p.bdNOME, "");
  EXPECT_EQ(p.bdUF, "");
}

TEST(PortoVelhoNFSe, IssuedNotePersonHoldsTheTakersData) {
  // A run of the single issued note: the person is the taker with its address data.
  const std::string f = Escreve("emitida.xml",
      "<?xml version=\"1.0\"?><L><NFSE><NumeroNota>9</NumeroNota><DataEmissao>2024-05-01</DataEmissao>"
      "<SituacaoNota>1</SituacaoNota><Prestador><NumeroDocumento>11222333000181</NumeroDocumento></Prestador>"
      "<Tomador><Documento>12345678000195</Documento><Nome>Cliente</Nome><Email>c@x.test</Email><Telefone>69999</Telefone>"
      "<Bairro>B</Bairro><Cidade>Porto Velho</Cidade><Uf>RO</Uf><Cep>76801000</Cep>"
      "<CodigoMunicipioIbge>1100205</CodigoMunicipioIbge></Tomador></NFSE></L>");
  TLeituraNFSe r;
  LePV(r, {f}, false);
  const TCLIENTES_FORNECEDORES* t = r.Pessoas.Busca(cCNPJOutroNFSe);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->bdNOME, "Cliente");
  EXPECT_EQ(t->bdNOMCID, "Porto Velho");
  EXPECT_EQ(t->bdCODCID, "1100205");
  EXPECT_EQ(t->bdCEP, "76801000");
  EXPECT_EQ(t->bdEMAIL, "c@x.test");
}

TEST(PortoVelhoNFSe, StandardFileReadOnlyWithTheFallback) {
  const std::vector<std::string> f = {ArquivoNFSe("portovelho", "notas.xml"), ArquivoNFSe("portovelho", "padrao.xml")};
  {
    TLeituraNFSe r;
    LePV(r, f, true);
    EXPECT_EQ(r.Notas.Count(), 4);
    const TNF_SERV& n = r.Nota("201");
    EXPECT_EQ(n.wTipoLancSP, "E");
    EXPECT_EQ(n.wVlrContabil, C("800.00"));
    EXPECT_EQ(n.wValorISSQN, C("40.00"));
    // The inner parser takes the activity from CodigoTributacaoMunicipio as written.
    EXPECT_EQ(n.wCodAtvSer, "170101");
  }
  {
    TLeituraNFSe r;
    LePV(r, f, false);
    EXPECT_EQ(r.Notas.Count(), 3);
    for (int i = 0; i < r.Notas.Count(); ++i) EXPECT_NE(r.Notas.Item(i).wNrDocInicial, "201");
  }
}

TEST(PortoVelhoNFSe, ForeignNoteLeavesTheListAsItWas) {
  // Note 101 of the company and a note 101 of two other parties: the company's stays untouched.
  const std::string f = Escreve("estranha.xml",
      "<?xml version=\"1.0\"?><L>"
      "<NFSE><NumeroNota>101</NumeroNota><DataEmissao>2024-05-01</DataEmissao><SituacaoNota>1</SituacaoNota>"
      "<Prestador><NumeroDocumento>11222333000181</NumeroDocumento></Prestador><Tomador><Documento>12345678000195"
      "</Documento></Tomador><Valores><ValorServicos>10.00</ValorServicos></Valores></NFSE>"
      "<NFSE><NumeroNota>101</NumeroNota><DataEmissao>2024-06-01</DataEmissao><SituacaoNota>2</SituacaoNota>"
      "<Prestador><NumeroDocumento>99888777000166</NumeroDocumento></Prestador><Tomador><Documento>55444333000122"
      "</Documento></Tomador><Valores><ValorServicos>99.00</ValorServicos></Valores></NFSE></L>");
  for (bool wFallback : {false, true}) {
    SCOPED_TRACE(wFallback);
    TLeituraNFSe r;
    LePV(r, {f}, wFallback);
    ASSERT_EQ(r.Notas.Count(), 1);
    EXPECT_EQ(r.Nota("101").wVlrContabil, C("10.00"));
    EXPECT_EQ(r.Nota("101").wSitucaoSped, "00");
    // The company check's message stays, once.
    int wMsgs = 0;
    for (const auto& l : r.Incons) wMsgs += l.find("não pertence a esta empresa") != std::string::npos;
    EXPECT_EQ(wMsgs, 1);
  }
}

TEST(PortoVelhoNFSe, TwoProvidersNoteTenAreTwoNotes) {
  const std::string f = Escreve("dois.xml",
      "<?xml version=\"1.0\"?><L>"
      "<NFSE><NumeroNota>10</NumeroNota><DataEmissao>2024-05-01</DataEmissao><SituacaoNota>1</SituacaoNota>"
      "<Prestador><NumeroDocumento>12345678000195</NumeroDocumento></Prestador><Tomador><Documento>11222333000181"
      "</Documento></Tomador><Valores><ValorServicos>10.00</ValorServicos></Valores></NFSE>"
      "<NFSE><NumeroNota>10</NumeroNota><DataEmissao>2024-05-02</DataEmissao><SituacaoNota>1</SituacaoNota>"
      "<Prestador><NumeroDocumento>99888777000166</NumeroDocumento></Prestador><Tomador><Documento>11222333000181"
      "</Documento></Tomador><Valores><ValorServicos>20.00</ValorServicos></Valores></NFSE></L>");
  TLeituraNFSe r;
  LePV(r, {f}, false);
  ASSERT_EQ(r.Notas.Count(), 2);
  Currency wTotal;
  for (int i = 0; i < r.Notas.Count(); ++i) wTotal += r.Notas.Item(i).wVlrContabil;
  EXPECT_EQ(wTotal, C("30.00"));
}

TEST(PortoVelhoNFSe, DatesOfTheLayout) {
  // Dating by the competence: the first "Competencia" written month/year.
  TLeituraNFSe r;
  LePV(r, {ArquivoNFSe("portovelho", "notas.xml")}, false, cCNPJEmpresaNFSe, "1");
  EXPECT_EQ(r.Nota("101").wDtEmissao, "20240531");
  // A note without "Competencia" falls back to "DataEmissao".
  EXPECT_EQ(r.Nota("102").wDtEmissao, "20240512");
}

TEST(PortoVelhoNFSe, SituationFromSituacaoNotaBeforeStatus) {
  struct {
    const char* Elementos;
    const char* Sped;
  } wCasos[] = {{"<SituacaoNota>1</SituacaoNota><Status>2</Status>", "00"},
                {"<SituacaoNota>2</SituacaoNota><Status>1</Status>", "02"},
                {"<Status>1</Status>", "00"},
                {"<Status>2</Status>", "02"}};
  int i = 0;
  for (const auto& c : wCasos) {
    const std::string f = Escreve("sit" + std::to_string(++i) + ".xml",
        std::string("<?xml version=\"1.0\"?><L><NFSE><NumeroNota>3</NumeroNota><DataEmissao>2024-05-01</DataEmissao>") +
        c.Elementos + "<Prestador><NumeroDocumento>11222333000181</NumeroDocumento></Prestador><Tomador><Documento>"
        "12345678000195</Documento></Tomador></NFSE></L>");
    TLeituraNFSe r;
    LePV(r, {f}, false);
    EXPECT_EQ(r.Nota("3").wSitucaoSped, c.Sped) << c.Elementos;
  }
}

TEST(PortoVelhoNFSe, FragmentWithoutDeclarationIsRead) {
  // A file of one note without XML declaration is read inside the loader's main element.
  const std::string f = Escreve("fragmento.xml",
      "<NFSE><NumeroNota>4</NumeroNota><DataEmissao>2024-05-01</DataEmissao><SituacaoNota>1</SituacaoNota>"
      "<Prestador><NumeroDocumento>11222333000181</NumeroDocumento></Prestador><Tomador><Documento>12345678000195"
      "</Documento></Tomador></NFSE>");
  TLeituraNFSe r;
  LePV(r, {f}, true);
  EXPECT_EQ(r.Notas.Count(), 1);
}

}  // namespace PortoVelhoNFSeTest_
