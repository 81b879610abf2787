// The SIGISS parser ("NFe" notes, its amounts and dates) and the Cecam parser (notes by item,
// withholdings by the first item, cancellations matched to the run's notes).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NFSeLeituraTeste.h"
#include "import/nfse/parsers/uObjNFSeImport_SIGISS_Cecam.h"
#include "support/PastaTemporaria.h"

namespace escrita::teste {
namespace {

TEST(SigissNFSe, DataDeEmissaoValoresERetencao) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISS", {ArquivoNFSe("sigiss", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV& e = r.Nota("10");
  EXPECT_EQ(e.wDtEmissao, "20240402");
  EXPECT_EQ(e.wVlrContabil, Currency(1234.56));
  EXPECT_EQ(e.wValorISSQN, Currency(24.69));
  EXPECT_EQ(e.wBaseISSQN, Currency(1234.56));  // no "ValorBase": the value
  EXPECT_EQ(e.wAliqISSQN, Currency(2));
  EXPECT_EQ(e.wVlrISSRet, Currency(24.69));  // an empty "ISSRetido" withholds
  EXPECT_EQ(e.wValorIRRF, Currency(18.52));
  EXPECT_EQ(e.wCodServ, "702");
  EXPECT_EQ(e.wCodAtvSer, "7.02");
  EXPECT_EQ(e.wCodCidNota, "3529005");
  EXPECT_EQ(e.wTipoLancSP, "E");
  EXPECT_EQ(e.wIdCliente, "12.345.678/0001-95");
  const TNF_SERV& t = r.Nota("11");
  EXPECT_EQ(t.wTipoLancSP, "R");
  EXPECT_EQ(t.wSitTrib, "C");
  EXPECT_EQ(t.wSitucaoSped, "00");
  EXPECT_EQ(t.wVlrContabil, Currency(100));
  EXPECT_TRUE(t.wBaseISSQN.IsZero());  // ISS 0: no base, though "ValorBase" is given
  EXPECT_EQ(t.wAliqISSQN, Currency(3));
  EXPECT_TRUE(t.wVlrISSRet.IsZero());
  EXPECT_EQ(t.wNomeCidNota, "3529005");
  EXPECT_EQ(t.wDtEmissao, "20240105");
  // A "NULL" taker: no person; the others once each.
  EXPECT_EQ(r.Pessoas.Count(), 2);
  EXPECT_TRUE(r.Pessoas.Busca("529.982.247-25")->bdEHFORNECEDOR);
}

TEST(SigissNFSe, DataDaPrestacaoPelaCompetencia) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_SIGISS", {ArquivoNFSe("sigiss", "notas.xml")}, cCNPJEmpresaNFSe,
         [](TObjNFSeImport& p) { dynamic_cast<TObjNFSeImport_SIGISS&>(p).SetTagDataNF("1"); });
  EXPECT_EQ(r.Nota("10").wDtEmissao, "20240331");
  EXPECT_EQ(r.Nota("11").wDtEmissao, "20231231");
  // A month that is not a number refuses that note only.
  EXPECT_EQ(r.Notas.Count(), 2);
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_NE(r.Incons[0].find("Competência inválida: xx/2024"), std::string::npos) << r.Incons[0];
}

TEST(SigissNFSe, LeitorDeValor) {
  EXPECT_EQ(TObjNFSeImport_SIGISS::GetValorCurr("1.234,56", 3), Currency(1234.56));
  EXPECT_EQ(TObjNFSeImport_SIGISS::GetValorCurr("1234.56", 3), Currency(1234.56));
  EXPECT_EQ(TObjNFSeImport_SIGISS::GetValorCurr("2.50", 4), Currency(2.5));
  EXPECT_EQ(TObjNFSeImport_SIGISS::GetValorCurr("", 3), Currency());
  EXPECT_THROW(TObjNFSeImport_SIGISS::GetValorCurr("abc", 3), ECampoNFSe);
}

TEST(CecamNFSe, UmRegistroPorItemComAsRetencoesNoPrimeiro) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Cecam", {ArquivoNFSe("cecam", "notas.xml")});
  ASSERT_EQ(r.Notas.Count(), 3) << (r.Incons.empty() ? "" : r.Incons[0]);
  const TNF_SERV* a = r.Notas.Busca("714.0112345678000195");
  const TNF_SERV* b = r.Notas.Busca("707.0212345678000195");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->wDtEmissao, "20240305");
  EXPECT_EQ(a->wVlrContabil, Currency(1000));
  EXPECT_EQ(a->wAliqISSQN, Currency(5));
  EXPECT_EQ(a->wValorISSQN, Currency(50));  // ISS 0: base × rate
  EXPECT_EQ(a->wVlrISSRet, Currency(50));
  EXPECT_EQ(a->wValorIRRF, Currency(15));
  EXPECT_EQ(a->wVlrPISRet, Currency(6.5));
  EXPECT_EQ(a->wCodCidNota, "3513009");
  EXPECT_EQ(a->wChaveNFSe, "CV7");
  EXPECT_EQ(a->wTipoLancSP, "E");
  EXPECT_EQ(b->wVlrContabil, Currency(500));
  EXPECT_TRUE(b->wValorIRRF.IsZero());
  EXPECT_TRUE(b->wVlrISSRet.IsZero());
  // A first item not withheld: no federal withholding of the note.
  const TNF_SERV& c = r.Nota("8");
  EXPECT_TRUE(c.wValorIRRF.IsZero());
  EXPECT_EQ(c.wDtEmissao, "20240306");
  ASSERT_EQ(r.Pessoas.Count(), 1);
  EXPECT_EQ(r.Pessoas.Item(0).bdENDERECO, "Rua A,9");
}

// The company's cancellations stay, matched to a note of the run or not (a note of an earlier run
// is cancelled by the import, which finds it stored); another provider's is dropped, its file told.
TEST(CecamNFSe, CancelamentosDaEmpresaComOuSemANotaDaMesmaExecucao) {
  const auto wPasta = PastaDoProcesso() / "cecam";
  std::filesystem::create_directories(wPasta);
  const std::string wOutro = (wPasta / "cancelamento-outro-prestador.xml").string();
  std::ofstream(wOutro, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ISSECancelaNFe>\n  <Header><CNPJCPFPrestador>44555666000199"
         "</CNPJCPFPrestador><Chave>CH-8</Chave></Header>\n  <Filtro><NumeroNF>8</NumeroNF><ChaveValidacao>CV8"
         "</ChaveValidacao><MotivoCancelamento>Erro</MotivoCancelamento></Filtro>\n</ISSECancelaNFe>\n";
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Cecam",
         {ArquivoNFSe("cecam", "cancelamento-sem-nota.xml"), ArquivoNFSe("cecam", "notas.xml"),
          ArquivoNFSe("cecam", "cancelamento-nota7.xml"), wOutro});
  ASSERT_EQ(r.Canceladas.Count(), 2);
  const TNF_SERV* wSete = nullptr;
  const TNF_SERV* wSemNota = nullptr;
  for (int i = 0; i < r.Canceladas.Count(); ++i)
    (r.Canceladas.Item(i).wNrDocInicial == "7" ? wSete : wSemNota) = &r.Canceladas.Item(i);
  ASSERT_NE(wSete, nullptr);
  ASSERT_NE(wSemNota, nullptr);
  EXPECT_EQ(wSete->wChaveNFSe, "CV7");  // matched through its validation key
  EXPECT_EQ(wSete->wMotivoCancel, "Valor errado");
  // Of no note of the run: its number and both keys, for the stored entry.
  EXPECT_EQ(wSemNota->wNrDocInicial, "99");
  EXPECT_EQ(wSemNota->wChaveNFSe, "CH-X");
  EXPECT_EQ(wSemNota->wChaveValidacao, "ZZ");
  EXPECT_EQ(wSemNota->wSitTrib, "C");
  // The cancellation file of punctuated header is the company's too (digits compared); the other
  // provider's file is told.
  ASSERT_EQ(r.Incons.size(), 1u);
  EXPECT_EQ(r.Incons[0].rfind("O arquivo 'cancelamento-outro-prestador.xml' não pertence a esta empresa!", 0), 0u)
      << r.Incons[0];
}

TEST(CecamNFSe, ArquivoDeOutroPrestador) {
  TLeituraNFSe r;
  LeNFSe(r, "TObjNFSeImport_Cecam", {ArquivoNFSe("cecam", "outra-empresa.xml")});
  EXPECT_EQ(r.Notas.Count(), 0);
  ASSERT_FALSE(r.Incons.empty());
  EXPECT_EQ(r.Incons[0], "O arquivo 'outra-empresa.xml' não pertence a esta empresa!\r CNPJ do prestador no arquivo: "
                         "'44.555.666/0001-99'.\r CNPJ da empresa selecionada: '11.222.333/0001-81'.");
}

TEST(CecamNFSe, DatasEValores) {
  // The dates through the one date reading (the table of FormasEscritasNFSe): a day first with a
  // time and a year first read; a day first without time is the same date (it was kept as written).
  EXPECT_EQ(LeDataCampo("Emissao", "5/3/2024 10:00", fdQualquer), "20240305");
  EXPECT_EQ(LeDataCampo("Emissao", "2024-03-05", fdQualquer), "20240305");
  EXPECT_EQ(LeDataCampo("Emissao", "05/03/2024", fdQualquer), "20240305");
  // The amounts in the system's written form, through the field unit; a text that is no number
  // refuses the note (it read 0).
  const TFormaNumero& f = TObjNFSeImport_Cecam::cNumeroCecam;
  EXPECT_EQ(LeValorCampo("v", "5,00%", f), Currency(5));
  EXPECT_EQ(LeValorCampo("v", "5.00%", f), Currency(5));
  EXPECT_EQ(LeValorCampo("v", "1.234,56", f), Currency(1234.56));
  EXPECT_THROW(LeValorCampo("v", "x", f), ECampoNFSe);
}

}  // namespace
}  // namespace escrita::teste
