// "escrita relatorio reinf" as a user runs it: companies made and given their EFD-Reinf obligation by
// the commands, the returns the Reinf service sent kept as the event controller keeps them
// (compressed), the report's rows of the month compared with what "escrita exportar reinf" hands
// over for the same month, a second run listing the same, a company without data absent, a report
// with no row, and the refused command lines; documents stored by the import commands followed
// from unlinked through a pending to an accepted event.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/enlace/ZipBlob.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "support/BancoTeste.h"
#include "support/NFeTeste.h"

namespace escrita {
namespace RelatorioReinfComandoTest_ {

using TCampos = std::vector<std::pair<std::string, Variant>>;
using namespace teste::nfe;

class RelatorioReinfComando : public teste::TComandoTeste {
protected:
  void Grava(const std::string& prTabela, const TCampos& prCampos) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tb" + prTabela, prTabela, 0, tpTable, "");
    d->CommandText("select * from " + prTabela + " where 1 = 0");
    d->Append();
    for (const auto& [c, v] : prCampos) d->FieldByName(c).SetAsVariant(v);
    d->Post();
  }
  // Companies 1 and 2, both delivering the EFD-Reinf; the R-9011 return of company 1 for 03/2019.
  void Empresas() {
    std::string s;
    ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
    ASSERT_EQ(Escrita("empresa reinf --codigo 1 --obrigatoriedade 2018-05-01", s), 0) << s;
    ASSERT_EQ(Escrita("empresa reinf --codigo 2 --obrigatoriedade 2018-05-01", s), 0) << s;
    Grava("OKA_REINF_LOTE", {{"BDCODEMP", 1}, {"BDCODLOTE", 1}, {"BDCODSTATUS", 3}, {"BDREFLOTE", 201903}});
    const std::string wXML =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Reinf><evtTotalContrib><ideEvento><perApur>2019-03</perApur>"
        "</ideEvento><infoRecEv><nrProtEntr>1.9.03</nrProtEntr><nrRecArqBase>1234-56</nrRecArqBase></infoRecEv>"
        "<infoTotalContrib><RTom><cnpjPrestador>33000167000101</cnpjPrestador><vlrTotalBaseRet>1000,00"
        "</vlrTotalBaseRet><infoCRTom><CRTom>116201</CRTom><vlrCRTom>110,00</vlrCRTom></infoCRTom></RTom>"
        "</infoTotalContrib></evtTotalContrib></Reinf>";
    Grava("OKA_REINF_EVT", {{"BDCODEMP", 1}, {"BDCODEVT", 1}, {"BDCODLOTE", 1}, {"BDCODTIPO", 15}, {"BDCODSTATUS", 3},
                            {"BDCODAMB", 1}, {"BDREFERENCIA", 201903}, {"BDRECIBO", "1234-56"}, {"BDXML", ZipBlob(wXML)}});
  }
};

TEST_F(RelatorioReinfComando, LinhasDoMesComoOEnvioAsEntregaSegundaVezIgualEOutraEmpresaAusente) {
  Empresas();
  std::string s, s2, e;
  ASSERT_EQ(Escrita("exportar reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-2010", e), 0) << e;
  EXPECT_NE(e.find("EFD-Reinf da empresa 1, 03/2019: R-2010."), std::string::npos) << e;
  const std::string a = "relatorio reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-2010";
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(s,
            "R-1000: 1 linha(s)\n"
            "  BDCODEMP=1; BDREF=201903; BDREFERENCIA=03/2019; BDCPRB=Não; BDISENCAO_MULTA=Não; "
            "BDVINCEFR=Não; BDINDESCRITURACAO=Sim; BDRECIBO5011=1234-56\n"
            "R-2010: 1 linha(s)\n"
            "  BDCODEMP=1; BDREF=201903; BDNOMEMP=1 - Demo; BDCODTER=0; BDCGCTER=33.000.167/0001-01; BDRECIBO=1234-56; "
            "BDRETINSS=110; BDBASE=1000; BDVLRSUSPENSO=0; BDCODIGORECEITA=1162-01; BDPROTOCOLO=1.9.03\n"
            "Relatório da EFD-Reinf 03/2019 a 03/2019: 2 linha(s) em 2 conjunto(s), 1 de 2 empresa(s).\n");
  // The report's company and month are among those the sending run lists.
  EXPECT_NE(e.find("EFD-Reinf da empresa 1, 03/2019"), std::string::npos);
  EXPECT_EQ(Escrita(a, s2), 0);
  EXPECT_EQ(s2, s);
  // Company 2 alone has nothing: no row, and the command that lists its events is named.
  EXPECT_EQ(Escrita("relatorio reinf --empresa 2 --inicio 2019-03-01 --fim 2019-03-31", s), 1) << s;
  EXPECT_EQ(s,
            "Não há dados no ambiente de transmissão.\n"
            "Relatório da EFD-Reinf 03/2019 a 03/2019: nenhuma linha. Os eventos do período são listados por "
            "\"escrita exportar reinf\".\n");
  ConfereLivros("depois do relatório");
}

// With --pasta each set of rows is a file "reinf_<set>.csv" of the report files' form (";", a header
// of column names, decimal comma, CR LF, Windows-1252); a second run writes the same files.
TEST_F(RelatorioReinfComando, ConjuntosGravadosNaPastaSegundaVezIguais) {
  Empresas();
  std::string s, e;
  ASSERT_EQ(Escrita("exportar reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-2010", e), 0) << e;
  std::vector<std::string> wArquivos[2];
  for (int wVez : {0, 1}) {
    const std::filesystem::path p = FPasta / ("rel" + std::to_string(wVez));
    std::filesystem::create_directories(p);
    ASSERT_EQ(Escrita("relatorio reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-2010 --pasta " +
                          teste::EmAspasShell(p.string()),
                      s),
              0)
        << s;
    EXPECT_NE(s.find("Relatório da EFD-Reinf 03/2019 a 03/2019: "), std::string::npos) << s;
    for (const char* n : {"reinf_R1000.csv", "reinf_R2010.csv"}) {
      std::ifstream f(p / n, std::ios::binary);
      wArquivos[wVez].emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  }
  EXPECT_EQ(wArquivos[1], wArquivos[0]);
  const std::string& r2010 = wArquivos[0][1];
  EXPECT_EQ(r2010.substr(0, r2010.find("\r\n")).find("BDCODEMP;BDREF;"), 0u) << r2010;
  EXPECT_NE(r2010.find("\r\n1;201903;;1 - Demo;;0;;33.000.167/0001-01;;1234-56;110;;;;;;1000;;0;1162-01;1.9.03;;;;;;;\r\n"),
            std::string::npos)
      << r2010;
  ConfereLivros("depois do relatório na pasta");
}

TEST_F(RelatorioReinfComando, PagamentosDoR4010AceitoPorReciboComoOEnvioOsEntrega) {
  Empresas();
  // The accepted R-4010 event of company 1 for 03/2019 as the event controller keeps it: one payment
  // to an individual.
  const std::string wXML =
      "<Reinf><evtRetPF><ideEvento><perApur>2019-03</perApur></ideEvento><ideEstab><ideBenef><cpfBenef>52998224725"
      "</cpfBenef><idePgto><natRend>10001</natRend><infoPgto><dtFG>2019-03-15</dtFG><vlrRendBruto>4321,09"
      "</vlrRendBruto><vlrRendTrib>4321,09</vlrRendTrib><vlrIR>312,45</vlrIR></infoPgto></idePgto></ideBenef>"
      "</ideEstab></evtRetPF></Reinf>";
  Grava("OKA_REINF_EVT", {{"BDCODEMP", 1}, {"BDCODEVT", 2}, {"BDCODLOTE", 1}, {"BDCODTIPO", 17}, {"BDCODSTATUS", 3},
                          {"BDCODAMB", 1}, {"BDREFERENCIA", 201903}, {"BDRECIBO", "1-17-77"},
                          {"BDGERADO", EncodeDate(2019, 4, 2)}, {"BDXML", ZipBlob(wXML)}});
  std::string s, s2, e;
  ASSERT_EQ(Escrita("exportar reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-4010,R-4040", e), 0)
      << e;
  EXPECT_NE(e.find("EFD-Reinf da empresa 1, 03/2019: R-4010, R-4040."), std::string::npos) << e;
  const std::string a =
      "relatorio reinf --empresa 1,2 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-4010,R-4040 --modelo oficial";
  ASSERT_EQ(Escrita(a, s), 0) << s;
  EXPECT_EQ(s,
            "R-1000: 1 linha(s)\n"
            "  BDCODEMP=1; BDREF=201903; BDREFERENCIA=03/2019; BDCPRB=Não; BDISENCAO_MULTA=Não; "
            "BDVINCEFR=Não; BDINDESCRITURACAO=Sim; BDRECIBO5011=1234-56\n"
            // the totalizer's rows come with every reading of the returns
            "R-2010: 1 linha(s)\n"
            "  BDCODEMP=1; BDREF=201903; BDNOMEMP=1 - Demo; BDCODTER=0; BDCGCTER=33.000.167/0001-01; BDRECIBO=1234-56; "
            "BDRETINSS=110; BDBASE=1000; BDVLRSUSPENSO=0; BDCODIGORECEITA=1162-01; BDPROTOCOLO=1.9.03\n"
            "R-4010 por recibo: 1 linha(s)\n"
            "  BDCODEMP=1; BDNOMEMP=1 - Demo; BDREF=201903; BDRECIBO=1-17-77; BDDATAGERACAO=02/04/2019; "
            "BDCGCTER=529.982.247-25; BDDESCRENDIRRF=10001; BDDATAFATOGERADOR=2019-03-15; BDVALORRENDBRUTO=4321,09; "
            "BDVALORRENDTRIB=4321,09; BDVALORIR=312,45; BDINTEGRADO=Sim; BDPROTOCOLO=1.9.03\n"
            "Relatório da EFD-Reinf 03/2019 a 03/2019: 3 linha(s) em 3 conjunto(s), 1 de 2 empresa(s).\n");
  EXPECT_EQ(Escrita(a, s2), 0);
  EXPECT_EQ(s2, s);
  ConfereLivros("depois do relatório");
}

// A purchase from a rural producer imported from its NF-e (the social-security amount withheld in
// retTrib) is listed by the R-2055 rows as no event carries it yet, then, once the event controller
// has built and linked its event, as not integrated while it waits and integrated with its receipt
// once accepted; the other company's purchase is never listed; each report twice the same.
TEST_F(RelatorioReinfComando, CompraDeProdutorRuralImportadaDaNFeAteOEventoAceito) {
  std::string s;
  ASSERT_EQ(teste::DuasEmpresasComando(FBanco), "");
  for (int e : {1, 2}) {
    ASSERT_EQ(Escrita("empresa reinf --codigo " + std::to_string(e) + " --obrigatoriedade 2018-05-01", s), 0) << s;
    TNota n;
    n.Numero = 700 + e;
    n.Dest = e == 1 ? cEmpresa : cOutra;
    n.NatOp = "Venda de produção do estabelecimento";
    n.Linhas = {{.CFOP = "5101", .Prod = 1234567, .Frete = 15000}};
    n.BaseRetPrev = 1249567;
    n.RetPrev = 18743;  // 1,5 % of 12.495,67
    const std::filesystem::path p = FPasta / ("nfe" + std::to_string(e));
    std::filesystem::create_directories(p);
    std::ofstream(p / "nota.xml", std::ios::binary) << TextoNota(n);
    ASSERT_EQ(Escrita("importar nfe --empresa " + std::to_string(e) + " " + teste::EmAspasShell(p.string()), s), 0) << s;
  }
  auto Relatorio = [&](const std::string& prOpcoes) {
    std::string r, r2;
    const std::string a = "relatorio reinf --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --eventos R-2055 "
                          "--modelo analitico " + prOpcoes;
    EXPECT_EQ(Escrita(a, r), 0) << r;
    EXPECT_EQ(Escrita(a, r2), 0) << r2;
    EXPECT_EQ(r2, r);
    return r;
  };
  const std::string wNota = "BDVALORNOTA=12495,67; BDVLRFUNRURAL=162,44; ";
  const std::string wParte = "BDCODTER=1; BDNOMETER=1 - Fornecedor de Teste; BDCGCTER=98.765.432/0001-98; BDCHAVE=1; "
                             "BDNUMDOCINI=701; ";
  const std::string wSenar = "BDDESCRICAO=O valor de Senar declarado por produtor pessoa física optante pela folha "
                             "deverá ser recolhido por GPS avulsa, a DCTFWeb não processará este valor.\n";
  std::string r = Relatorio("--nao-vinculados sim");
  // Funrural 1,30 % and Senar 0,20 % of the note's value with its freight: 162,44 and 24,99.
  EXPECT_NE(r.find("R-2055 - lançamentos não vinculados: 1 linha(s)\n  BDCODEMP=1; BDCODEMPFIL=1; BDREF=202403; "
                   "BDCHAVE=1; BDNUMDOCINI=701; BDDATAENTRADAENT=05/03/2024; " + wNota + "BDVLRSENAR=24,99\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("BDCODEMP=2"), std::string::npos) << r;
  Grava("OKA_REINF_LOTE", {{"BDCODEMP", 1}, {"BDCODLOTE", 1}, {"BDCODSTATUS", 1}, {"BDREFLOTE", 202403}});
  Grava("OKA_REINF_EVT", {{"BDCODEMP", 1}, {"BDCODEVT", 1}, {"BDCODLOTE", 1}, {"BDCODTIPO", 16}, {"BDCODSTATUS", 1},
                          {"BDCODAMB", 1}, {"BDREFERENCIA", 202403}});
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_REINF_EVT_ENT (BDCODEMP, BDCODEVT, BDCODEMPMOV, BDCHAVE) select 1, 1, "
                           "BDCODEMP, BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 1");
  // Waiting: not integrated (the import wrote no RAT value; it counts as 0), no longer unlinked.
  r = Relatorio("--nao-vinculados sim");
  EXPECT_NE(r.find("R-2055: 1 linha(s)\n  BDCODEMP=1; BDREF=202403; BDCODEMPFIL=1; BDNOMEMP=1 - Demo; " + wParte +
                   "BDINTEGRADO=Não; " + wNota + "BDVLRSENAR=24,99; " + wSenar),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("não vinculados"), std::string::npos) << r;
  FBanco.Conexao().ExecSQL("update OKA_REINF_EVT set BDCODSTATUS = 3, BDRECIBO = '16.1.0000000000000016'");
  r = Relatorio("");
  EXPECT_NE(r.find("R-2055: 1 linha(s)\n  BDCODEMP=1; BDREF=202403; BDCODEMPFIL=1; BDNOMEMP=1 - Demo; "
                   "BDRECIBO=16.1.0000000000000016; " + wParte + "BDINTEGRADO=Sim; " + wNota +
                   "BDVLRGILRAT=0; BDVLRSENAR=24,99; BDDATAENTRADAENT=05/03/2024; " + wSenar),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("R-2055 por recibo: 1 linha(s)\n  BDCODEMP=1; BDREF=202403; BDCODEMPFIL=1; "
                   "BDCGCTER=98.765.432/0001-98; BDRECIBO=16.1.0000000000000016; BDINTEGRADO=Sim; " + wNota +
                   "BDVLRGILRAT=0; BDVLRSENAR=24,99\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("BDINTEGRADO=Não"), std::string::npos) << r;
  ConfereLivros("depois do relatório das aquisições");
}

// A construction service taken with its INSS withheld, imported from the city's Abrasf file by
// "escrita importar nfse" for company 3 (which withholds the INSS of the services it takes): the
// R-2010 rows list it unlinked, then as the event controller's pending event, then integrated with
// its receipt; company 4, which imported nothing, is never listed.
TEST_F(RelatorioReinfComando, ServicoTomadoComINSSImportadoDaNFSeAteOEventoAceito) {
  const teste::TCasoLeiauteNFSe wCaso{"Reinf", 10, 4205407, "", {}, {}, "", "", tnfse_Abrasf, 0, {}, "SC", {}, true};
  ASSERT_NO_FATAL_FAILURE(teste::PreparaEmpresasNFSe(FBanco, wCaso));
  std::string s;
  for (int e : {3, 4})
    ASSERT_EQ(Escrita("empresa reinf --codigo " + std::to_string(e) + " --obrigatoriedade 2018-05-01", s), 0) << s;
  ASSERT_EQ(Escrita("importar nfse --empresa 3 " + teste::EmAspasShell(teste::FixtureNFSe("abrasf/tomada-retencoes.xml")),
                    s),
            0)
      << s;
  auto Relatorio = [&](const std::string& prOpcoes) {
    std::string r, r2;
    const std::string a = "relatorio reinf --empresa 3,4 --inicio 2024-03-01 --fim 2024-03-31 --eventos R-2010 "
                          "--modelo analitico " + prOpcoes;
    EXPECT_EQ(Escrita(a, r), 0) << r;
    EXPECT_EQ(Escrita(a, r2), 0) << r2;
    EXPECT_EQ(r2, r);
    EXPECT_EQ(r.find("BDCODEMP=4"), std::string::npos) << r;
    return r;
  };
  const std::string wDoc = "BDNOMEMP=3 - Servicos3; BDCHAVE=1; BDCODTER=2; BDNOMETER=2 - Construtora Vale do Itajai "
                           "Ltda; BDCGCTER=12.345.678/0001-95; BDMOVIMENTO=Serviço; ";
  const std::string wValores = "BDRETINSS=1100; BDNUMDOCINI=3107; BDDATAEMISSAO=14/03/2024; BDVALORNOTA=10000; "
                               "BDBASE=10000; BDINTEGRADO=";
  std::string r = Relatorio("--nao-vinculados sim");
  const std::string wNaoIntegrado = "R-2010: 1 linha(s)\n  BDCODEMP=3; BDREF=202403; BDCODEMPFIL=3; " + wDoc + wValores +
                                    "Não; ";
  EXPECT_NE(r.find(wNaoIntegrado), std::string::npos) << r;
  EXPECT_NE(r.find("R-2010 - lançamentos não vinculados: 1 linha(s)\n  BDCODEMP=3; BDCODEMPFIL=3; BDREF=202403; "
                   "BDCHAVE=1; BDNUMDOCINI=3107; BDDATAEMISSAO=14/03/2024; BDVALORNOTA=10000; BDBASE=10000; "
                   "BDRETINSS=1100; "),
            std::string::npos)
      << r;
  Grava("OKA_REINF_LOTE", {{"BDCODEMP", 3}, {"BDCODLOTE", 1}, {"BDCODSTATUS", 1}, {"BDREFLOTE", 202403}});
  Grava("OKA_REINF_EVT", {{"BDCODEMP", 3}, {"BDCODEVT", 1}, {"BDCODLOTE", 1}, {"BDCODTIPO", 3}, {"BDCODSTATUS", 1},
                          {"BDCODAMB", 1}, {"BDREFERENCIA", 202403}});
  FBanco.Conexao().ExecSQL("insert into TOL_OKA_REINF_EVT_SER (BDCODEMP, BDCODEVT, BDCODEMPMOV, BDCHAVE) select 3, 1, "
                           "BDCODEMP, BDCHAVE from OKA_EMP_TMOVSER where BDCODEMP = 3");
  // Pending: still not integrated, no longer unlinked.
  r = Relatorio("--nao-vinculados sim");
  EXPECT_NE(r.find(wNaoIntegrado), std::string::npos) << r;
  EXPECT_EQ(r.find("não vinculados"), std::string::npos) << r;
  FBanco.Conexao().ExecSQL("update OKA_REINF_EVT set BDCODSTATUS = 3, BDRECIBO = '3.1.0000000000000003'");
  r = Relatorio("");
  EXPECT_NE(r.find("R-2010: 1 linha(s)\n  BDCODEMP=3; BDREF=202403; BDCODEMPFIL=3; " + wDoc +
                   "BDRECIBO=3.1.0000000000000003; " + wValores + "Sim; "),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("R-2010 por recibo: 1 linha(s)\n  BDCODEMP=3; BDREF=202403; BDCODEMPFIL=3; "
                   "BDCGCTER=12.345.678/0001-95; BDRECIBO=3.1.0000000000000003; BDRETINSS=1100; BDVALORNOTA=10000; "
                   "BDBASE=10000; BDINTEGRADO=Sim; "),
            std::string::npos)
      << r;
  ConfereLivros("depois do relatório dos serviços tomados");
}

TEST_F(RelatorioReinfComando, LinhasDeComandoRecusadas) {
  Empresas();
  std::string s;
  for (const char* a : {"relatorio reinf --empresa 1 --inicio 2019-03-01 --fim 2019-03-31 --modelo resumo",
                        "relatorio reinf --empresa 1 --inicio 2019-03-01 --fim 2019-03-31 --situacao algumas",
                        "relatorio reinf --empresa 1 --inicio 2019-03-01 --fim 2019-03-31 --eventos R-1070",
                        "relatorio reinf --empresa 1 --inicio 2019-04-01 --fim 2019-03-31"})
    EXPECT_EQ(Escrita(a, s), 2) << a << "\n" << s;
  EXPECT_EQ(Escrita("relatorio reinf --empresa 9 --inicio 2019-03-01 --fim 2019-03-31", s), 1) << s;
  EXPECT_NE(s.find("Empresa inexistente: 9."), std::string::npos) << s;
}

}  // namespace RelatorioReinfComandoTest_
}  // namespace escrita
