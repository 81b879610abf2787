// The document layouts: Siappa, Araxá, Belém, São João de Meriti, iiSEGISS, SYSISSONLINE, EddyData
// and eSiat, their company checks at validation and their per-file failures.

#include <gtest/gtest.h>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_ESiat.h"
#include "import/nfse/parsers/uObjNFSeImport_EddyData.h"
#include "platform/rtl/Encoding.h"

namespace escrita::teste {
namespace {

TEST(SiappaNFSe, SituacaoECPFEmCNPJ) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Siappa", {ArquivoNFSe("siappa", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("91");
  EXPECT_EQ(a.wIdCliente, "52998224725");  // "000" + a valid CPF: the CPF
  EXPECT_EQ(a.wSitTrib, "N");
  EXPECT_EQ(a.wVlrISSRet, Currency(5));
  EXPECT_EQ(a.wCodAtvUnico, "01.07");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wNomeCidNota, "Belem");
  EXPECT_EQ(r.Pessoas.Busca("52998224725")->bdTIPOPESSOA, 1);
  EXPECT_EQ(r.Nota("92").wSitTrib, "C");  // status other than "L"
  EXPECT_EQ(r.Nota("92").wVlrContabil, Currency(50));

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_Siappa", {ArquivoNFSe("siappa", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(z.Nota("92").wVlrContabil.IsZero());
  EXPECT_EQ(z.Nota("92").wIdCliente, cCNPJOutroNFSe);
}

// Note 1 issued by the company and note 1 it took from a supplier, in one run: two notes, each on
// its side with its own values.
TEST(SiappaNFSe, AnIssuedAndATakenNoteOfOneNumberStayTwoNotes) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Siappa", {ArquivoNFSe("siappa", "emitida.xml"), ArquivoNFSe("siappa", "tomada-mesmos-numeros.xml")});
  ASSERT_EQ(r.Notas.Count(), 4);
  int wEmitidas = 0, wTomadas = 0;
  for (int i = 0; i < r.Notas.Count(); ++i) {
    const TNF_SERV& n = r.Notas.Item(i);
    if (n.wNrDocInicial != "1") continue;
    EXPECT_EQ(n.wVlrContabil, Currency(100));
    if (n.wTipoLancSP == "E" && n.wFornecedor == cCNPJEmpresaNFSe) ++wEmitidas;
    if (n.wTipoLancSP == "R" && n.wIdCliente == cCNPJEmpresaNFSe) ++wTomadas;
  }
  EXPECT_EQ(wEmitidas, 1);
  EXPECT_EQ(wTomadas, 1);
}

TEST(AraxaNFSe, CodigoSaldoEValidacao) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Araxa", {ArquivoNFSe("araxa", "outra.xml"), ArquivoNFSe("araxa", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);  // the last file is the company's: the run reads both
  const TNF_SERV& a = r.Nota("101");
  EXPECT_EQ(a.wCodAtvSer, "");  // no " -"
  EXPECT_EQ(a.wBaseISSQN, Currency(100));  // above the value: cut to it, no reduction
  EXPECT_TRUE(a.wReducISSQN.IsZero());
  EXPECT_EQ(a.wTipoLancSP, "E");
  const TNF_SERV& b = r.Nota("102");
  EXPECT_EQ(b.wCodAtvSer, "101");
  EXPECT_EQ(b.wSitucaoSped, "02");
  EXPECT_EQ(b.wDtAnulacao, "20240307");
  EXPECT_EQ(b.wVlrOutras, Currency(20));
  EXPECT_EQ(b.wReducISSQN, Currency(20));
  EXPECT_EQ(b.wFornecedor, cCNPJOutroNFSe);

  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSeImport_Araxa", {ArquivoNFSe("araxa", "notas.xml"), ArquivoNFSe("araxa", "outra.xml")});
  EXPECT_EQ(o.Notas.Count(), 0);  // the last file decides
}

TEST(BelemNFSe, TotaisImpostosEAbrasf) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_BelemPA",
         {ArquivoNFSe("belem", "outra.xml"), ArquivoNFSe("belem", "notas.xml"), ArquivoNFSe("belem", "abrasf.xml")});
  ASSERT_EQ(r.Arquivos.size(), 2u);  // the other company's file left the list
  EXPECT_EQ(r.Arquivos[0].FTexto, ArquivoNFSe("belem", "notas.xml"));
  const TNF_SERV& a = r.Nota("111");
  EXPECT_EQ(a.wVlrContabil, Currency(200));  // "valotTotalNota"
  EXPECT_EQ(a.wBaseISSQN, Currency(200));
  EXPECT_EQ(a.wVlrISSRet, Currency(10));
  EXPECT_EQ(a.wVlrPISRet, Currency(1.3));
  EXPECT_EQ(a.wValorIRRF, Currency(3));
  EXPECT_EQ(a.wVlrMateriais, Currency(7));
  EXPECT_EQ(a.wCodAtvSer, "7.02");
  EXPECT_EQ(a.wCodAtvUnico, "07.02");
  EXPECT_EQ(a.wDtEmissao, "20240305");
  EXPECT_EQ(a.wIdCliente, cCNPJOutroNFSe);
  const TNF_SERV& b = r.Nota("112");
  EXPECT_TRUE(b.wBaseISSQN.IsZero());  // ISS 0: base 0
  EXPECT_EQ(b.wTipoLancSP, "E");  // no taker, the company provides
  // The Abrasf file is read by the Abrasf reader.
  bool wAbrasf = false;
  for (int i = 0; i < r.Notas.Count(); ++i) wAbrasf |= r.Notas.Item(i).wNrDocInicial == "113";
  EXPECT_TRUE(wAbrasf);
}

TEST(SaoJoaoDeMeritiNFSe, ValoresEStatus) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_SaoJoaoDeMeritiRJ", {ArquivoNFSe("saojoaodemeriti", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("121");
  EXPECT_EQ(a.wVlrContabil, Currency(1234.56));  // no ValorBase: ValorServicos
  EXPECT_EQ(a.wValorISSQN, Currency(24.69));
  EXPECT_EQ(a.wSerie, "U");
  EXPECT_EQ(a.wCodAtvUnico, "07.02");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdCODCID, "3305109");
  const TNF_SERV& b = r.Nota("122");
  EXPECT_EQ(b.wVlrContabil, Currency(1234.56));  // "1234.56" and "1.234,56": one value
  EXPECT_EQ(b.wTipoNFGISS, "2");
  EXPECT_EQ(b.wSitTrib, "");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Cliente");

  TLeituraNFSe v;
  LeNFSe(v, "TObjNFSEImport_SaoJoaoDeMeritiRJ", {});
  EXPECT_EQ(v.Notas.Count(), 0);
  EXPECT_TRUE(v.Parser->fValidaArquivo());
}

TEST(IiSegissNFSe, PrimeiroItemCanceladaEValidacao) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSEImport_iiSEGISS", {ArquivoNFSe("iisegiss", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);  // several Reg20Item: the first
  const TNF_SERV& a = r.Nota("131");
  EXPECT_EQ(a.wVlrContabil, Currency(300));
  EXPECT_TRUE(a.wVlrOutras.IsZero());
  EXPECT_EQ(a.wCodAtvSer, "7.02");
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Rua H4");
  const TNF_SERV& b = r.Nota("132");
  EXPECT_EQ(b.wDtAnulacao, "20240306");  // no cancellation date: the issue date, with a message
  EXPECT_EQ(b.wIdCliente, "11.222.333/0001-81");
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("132"), std::string::npos);

  TLeituraNFSe f;
  LeNFSe(f, "TObjNFSEImport_iiSEGISS", {ArquivoNFSe("iisegiss", "notas.xml"), ArquivoNFSe("iisegiss", "outra.xml")});
  EXPECT_EQ(f.Notas.Count(), 0);
  EXPECT_EQ(f.Incons, std::vector<std::string>{"O arquivo selecionado não pertence a esta empresa!"});
}

// The capture service delivers the export's text instead of a file: the reader takes it through its
// own loop and company check, with the notes, persons and message the file gives.
TEST(IiSegissNFSe, ADeliveredContentReadsAsItsFile) {
  TLeituraNFSe f, c;
  LeNFSe(f, "TObjNFSEImport_iiSEGISS", {ArquivoNFSe("iisegiss", "notas.xml")});
  LeNFSe(c, "TObjNFSEImport_iiSEGISS", {ReadFileBytes(ArquivoNFSe("iisegiss", "notas.xml"))}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FTrazConteudoArquivo = true; });
  ASSERT_EQ(c.Notas.Count(), f.Notas.Count());
  for (const char* n : {"131", "132"}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c.Nota(n).wVlrContabil, f.Nota(n).wVlrContabil);
    EXPECT_EQ(c.Nota(n).wIdCliente, f.Nota(n).wIdCliente);
    EXPECT_EQ(c.Nota(n).wFornecedor, f.Nota(n).wFornecedor);
    EXPECT_EQ(c.Nota(n).wDtAnulacao, f.Nota(n).wDtAnulacao);
  }
  EXPECT_EQ(c.Pessoas.Count(), f.Pessoas.Count());
  EXPECT_EQ(c.Incons, f.Incons);
  // Another company's export delivered: nothing read, the file check's message.
  TLeituraNFSe o;
  LeNFSe(o, "TObjNFSEImport_iiSEGISS", {ReadFileBytes(ArquivoNFSe("iisegiss", "outra.xml"))}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FTrazConteudoArquivo = true; });
  EXPECT_EQ(o.Notas.Count(), 0);
  EXPECT_EQ(o.Incons, std::vector<std::string>{"O arquivo selecionado não pertence a esta empresa!"});
}

TEST(SysissonlineNFSe, SituacaoEPessoas) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SYSISSONLINE", {ArquivoNFSe("sysissonline", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("141");
  EXPECT_EQ(a.wSitucaoSped, "01");
  EXPECT_EQ(a.wVlrOutras, Currency(10));
  EXPECT_EQ(a.wReducISSQN, Currency(10));
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdENDERECO, "Rua I 8");
  EXPECT_EQ(r.Nota("142").wSitucaoSped, "02");  // no NFSSituacao: cancelled
  EXPECT_EQ(r.Nota("142").wVlrContabil, Currency(40));
  EXPECT_EQ(r.Pessoas.Busca(cCNPJOutroNFSe)->bdNOME, "Cliente");

  TLeituraNFSe z;
  LeNFSe(z, "TObjNFSeImport_SYSISSONLINE", {ArquivoNFSe("sysissonline", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { p.FZerarCanc = true; });
  EXPECT_TRUE(z.Nota("142").wVlrContabil.IsZero());
}

TEST(EddyDataNFSe, ItensLoteEFiltro) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_EddyData", {ArquivoNFSe("eddydata", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3);  // three items of the first RPS; the second RPS is not read
  Currency wBases;
  for (int i = 0; i < 3; ++i) {
    const TNF_SERV& n = r.Notas.Item(i);
    EXPECT_EQ(n.wNrDocInicial, "5");  // NumeroNF 0: the RPS number
    EXPECT_EQ(n.wValorISSQN, Currency(9));
    EXPECT_EQ(n.wVlrDeducoes, Currency(1000.5));
    EXPECT_EQ(n.wDtEmissao, "20240305");
    EXPECT_EQ(n.wIdCliente, cCNPJOutroNFSe);
    wBases += n.wBaseISSQN;
  }
  EXPECT_EQ(wBases, Currency(1250));
  EXPECT_TRUE(r.Pessoas.Busca(cCNPJOutroNFSe)->bdEHCLIENTE);

  TLeituraNFSe f;
  LeNFSe(f, "TObjNFSeImport_EddyData", {ArquivoNFSe("eddydata", "notas.xml")}, cCNPJEmpresaNFSe, [](TObjNFSeImport& p) {
    auto& e = dynamic_cast<TObjNFSeImport_EddyData&>(p);
    e.FFiltroServico = "Recebidos";
    e.FCliForCadastrado = [](const std::string&) { return false; };
  });
  EXPECT_EQ(f.Notas.Count(), 0);  // an issued note: no record, its person still
  EXPECT_TRUE(f.Pessoas.Busca(cCNPJOutroNFSe));
  EXPECT_EQ(LeValorCampo("v", "1.234,56", TObjNFSeImport_EddyData::cNumero), Currency(1234.56));
}

TEST(ESiatNFSe, CompetenciaRetencaoESaldo) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ESiat", {ArquivoNFSe("esiat", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_ESiat&>(p).SetTagData("tsCpt"); });
  ASSERT_EQ(r.Notas.Count(), 2);
  const TNF_SERV& a = r.Nota("151");
  EXPECT_EQ(a.wDtEmissao, "20240229");
  EXPECT_EQ(a.wVlrISSRet, Currency(1.6));  // "sim"
  EXPECT_EQ(a.wVlrOutras, Currency(20));
  EXPECT_EQ(a.wReducISSQN, Currency(20));
  const TNF_SERV& b = r.Nota("152");
  EXPECT_EQ(b.wTipoLancSP, "R");  // the provider is not the company, whoever the taker is
  EXPECT_EQ(b.wBaseISSQN, Currency(100));
  EXPECT_TRUE(b.wVlrIsentas.IsZero());
  EXPECT_EQ(b.wDtEmissao, "20240306");  // no competence: the issue date
}

// A competence that is no month refuses its note, named, with nothing of it left among the notes
// or persons; the next note is read.
TEST(ESiatNFSe, ANoteWithAnInvalidCompetenceIsRefusedWhole) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_ESiat", {ArquivoNFSe("esiat", "competencia-invalida.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_ESiat&>(p).SetTagData("tsCpt"); });
  ASSERT_EQ(r.Notas.Count(), 1);
  EXPECT_EQ(r.Notas.Item(0).wNrDocInicial, "162");
  EXPECT_EQ(r.Notas.Item(0).wDtEmissao, "20240331");
  EXPECT_EQ(r.Pessoas.Busca("98765432000198"), nullptr);
  EXPECT_NE(r.Pessoas.Busca(cCNPJOutroNFSe), nullptr);
  EXPECT_EQ(r.Incons, std::vector<std::string>{"Competência inválida no campo tsCmp: 13/2024 - nota 161 não importada "
                                               "do arquivo: competencia-invalida.xml"});
}

// A damaged file among three: its message, the other two read.
TEST(LeiautesDocumentoNFSe, ArquivoDanificadoEntreTres) {
  for (const char* c : {"TObjNFSeImport_Araxa", "TObjNFSeImport_ESiat", "TObjNFSEImport_iiSEGISS"}) {
    TLeituraNFSe r;
    const std::string wPasta = std::string(c) == "TObjNFSEImport_iiSEGISS" ? "iisegiss" : std::string(c) == "TObjNFSeImport_ESiat" ? "esiat" : "araxa";
    LeNFSe(r, c, {ArquivoNFSe(wPasta, "notas.xml"), ArquivoNFSe("araxa", "danificado.xml"), ArquivoNFSe(wPasta, "notas.xml")});
    int wErros = 0;
    for (const std::string& m : r.Incons) wErros += m.rfind("Ocorreu erro ", 0) == 0 && m.find("danificado.xml") != std::string::npos;
    EXPECT_EQ(wErros, 1) << c;
    EXPECT_GE(r.Notas.Count(), 2) << c;
  }
}

}  // namespace
}  // namespace escrita::teste
