// NFS-e files written the way the cities' systems write their numbers, imported by the command
// ("escrita importar nfse") and by the layout's own manager with its review confirmed, twice and for
// a second company: amounts from 1.000,00 up with the thousands point, rates written as fractions
// ("0.0200") and as decimals ("2.5000"), withheld ISS; a note with a negative amount or a rate above
// 100 % is refused with its number and reason, nothing stored of it, the file's other notes stored
// and the run ends refused. The national layout's four cancelling events each leave the note
// stored cancelled.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarNFSeFormasEscritasComandoTest_ {

namespace fs = std::filesystem;
using teste::TCaminhoNFSe;
using teste::TCasoLeiauteNFSe;

// Per item of the company's entries: number|value of the item|ISS base|rate|ISS|withheld ISS of the
// entry.
std::vector<std::string> ItensNFSe(TConexaoBanco& c, int prEmp) {
  std::vector<std::string> w;
  for (const auto& l : c.ConsultaSQL(
           "select s.BDNUMDOCINI, i.BDVLRCONTAB, i.BDBCISSSER, i.BDALIQREDISSSER, i.BDVLRISSSER, r.BDISSRET from "
           "OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = s.BDCHAVE left join "
           "OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = s.BDCHAVE where s.BDCODEMP = " +
           std::to_string(prEmp) + " order by s.BDNUMDOCINI, i.BDORDEM")) {
    std::string t = l[0].AsString();
    for (size_t i = 1; i < l.size(); ++i) t += "|" + teste::ColunaNFSe(l[i]);
    w.push_back(t);
  }
  return w;
}

struct TCasoForma {
  TCasoLeiauteNFSe Leiaute;
  std::vector<std::string> Itens;      // see ItensNFSe
  std::vector<const char*> Recusadas;  // "nota N" and its reason, one line of the run each
};

const std::vector<TCasoForma>& Casos() {
  static const std::vector<TCasoForma> w = {
      // IPM XML: every amount with the thousands point and the decimal comma, as the system writes
      // from 1.000,00. 301 taken with its ISS withheld by the company, 304 issued of 1.234.567,89;
      // 302 (a negative amount) and 303 (a rate of 250 %) refused.
      {{"IPM XML",
        6,
        4204202,
        "",
        {"ipm/milhar.xml"},
        {"301|1|12.345.678/0001-95|10228.96|0|204.58|204.58|153.43|1",
         "304|0|12.345.678/0001-95|1234567.89|0|37037.04|-|-|1"},
        "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 2",
        "TImportacaoISSIPMDBMgr",
        tnfse_IPM,
        1,
        {},
        "SC"},
       {"301|10228.96|10228.96|2.00|204.58|204.58", "304|1234567.89|1234567.89|3.00|37037.04|-"},
       {"Valor negativo no campo valor_total: -150,00 - nota 302",
        "Alíquota acima de 100% no campo aliquota_item_lista_servico: 250,0000 - nota 303"}},
      // Ginfes: the rate a fraction (0.0200 is 2 %) by every road; 72 taken with its ISS withheld;
      // 73 (a negative amount) and 74 (a rate of 999,99) refused.
      {{"Ginfes",
        4,
        3518701,
        "",
        {"ginfes/valores.xml"},
        {"71|0|12.345.678/0001-95|10228.96|0|204.58|-|-|1", "72|1|12.345.678/0001-95|1500.00|0|45.00|45.00|-|1"},
        "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 2",
        "TImportacaoNFSeGinfesDBMgr",
        tnfse_Ginfes,
        1},
       {"71|10228.96|10228.96|2.00|204.58|-", "72|1500.00|1500.00|3.00|45.00|45.00"},
       {"Valor negativo no campo ValorServicos: -100.00 - nota 73", "Alíquota acima de 100% no campo Aliquota: "}},
      // Abrasf: 301 with its ISS withheld by the client, 306 taken with a fraction rate; a negative
      // amount (302), a number of 30 digits, a number "12AB" and a note without issue date (305)
      // each refused with its number and reason.
      {{"Abrasf",
        10,
        4205407,
        "",
        {"abrasf/formas.xml"},
        {"301|0|12.345.678/0001-95|10228.96|0|204.58|204.58|153.43|1", "306|1|12.345.678/0001-95|1500.00|0|45.00|-|-|1"},
        "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 4",
        "TImportacaoNFSeAbrasfDBMgr",
        tnfse_Abrasf,
        1,
        {},
        "SC"},
       {"301|10228.96|10228.96|2.00|204.58|204.58", "306|1500.00|1500.00|3.00|45.00|-"},
       {"Valor negativo no campo BaseCalculo: -100.00 - nota 302 não importada do arquivo: ",
        "Número com mais de 15 dígitos no campo Numero: 123456789012345678901234567890 - nota 1234567890",
        "Valor não numérico no campo Numero: 12AB - nota 12AB", "Data não informada no campo DataEmissao - nota 305"}},
      // SIGISS: "2.5000" is 2,5 %, not 25000; 22 with its ISS withheld; 23 (a rate of 999,99) refused.
      {{"SIGISS",
        28,
        3529005,
        "",
        {"sigiss/aliquota.xml"},
        {"21|0|12.345.678/0001-95|4000.00|0|100.00|-|60.00|1", "22|0|12.345.678/0001-95|10228.96|0|204.58|204.58|-|1"},
        "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 1",
        "TImportacaoNFSeSIGISS_SIGCorpDBMgr",
        tnfse_SIGISS,
        1},
       {"21|4000.00|4000.00|2.50|100.00|-", "22|10228.96|10228.96|2.00|204.58|204.58"},
       {"Alíquota acima de 100% no campo AliquotaServicos: 999,9900 - nota 23"}},
      // Conam text: 40 of 10.228,96 with its ISS withheld and its IR in a record 30; 41 (a negative
      // amount) refused, and the records 30 after it go to no note (40 keeps its IR of 153,43); 42
      // of 1.500,00 at 3 %.
      {{"Conam",
        23,
        3509502,
        "",
        {"conam/recusada.txt"},
        {"40|0|12.345.678/0001-95|10228.96|0|204.58|204.58|153.43|1", "42|0|12.345.678/0001-95|1500.00|0|45.00|-|-|1"},
        "Arquivos lidos: 1; notas importadas: 2; já gravadas: 0; inconsistentes: 0; recusadas: 1",
        "TImportacaoNFSeConamDBMgr",
        tnfse_Conam,
        1},
       {"40|10228.96|10228.96|2.00|204.58|204.58", "42|1500.00|1500.00|3.00|45.00|-"},
       {"Valor negativo no campo "}},
  };
  return w;
}

class ImportarNFSeFormasEscritasComando : public teste::TPastaTeste {};

// By the command and by the layout's manager (its review confirmed): the entries and items the
// file states, twice, for either company, the refused notes told by number and reason; both roads
// store the same rows.
TEST_F(ImportarNFSeFormasEscritasComando, AmountsRatesAndWithheldIssAsTheFileWritesThemByEveryRoad) {
  for (const TCasoForma& k : Casos()) {
    SCOPED_TRACE(k.Leiaute.Nome);
    std::vector<teste::TGravadoCaminhoNFSe> wGravados;
    for (TCaminhoNFSe p : {TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente}) {
      SCOPED_TRACE(teste::NomeCaminhoNFSe(p));
      const fs::path wPasta = FPasta / (std::string(k.Leiaute.Nome) + "-" + teste::NomeCaminhoNFSe(p));
      teste::TBancoTeste wBanco;
      teste::PreparaEmpresasNFSe(wBanco, k.Leiaute);
      ASSERT_FALSE(HasFatalFailure());
      TConexaoBanco& C = wBanco.Conexao();
      const std::string s = teste::ImportaNFSe(wBanco, k.Leiaute, p, 3, teste::ArquivosNFSe(k.Leiaute, 3, wPasta));
      // (The review shows the run's findings on its own screen: the command's lines tell them.)
      if (p == TCaminhoNFSe::Comando) {
        EXPECT_EQ(s.substr(0, s.find('\n')), k.Leiaute.Resumo) << s;
        for (const char* r : k.Recusadas) EXPECT_NE(s.find(r), std::string::npos) << r << "\n" << s;
      }
      EXPECT_EQ(teste::EntradasNFSe(C, 3), k.Leiaute.Entradas) << s;
      EXPECT_EQ(ItensNFSe(C, 3), k.Itens) << s;
      teste::ConfereLivrosNFSe(C);
      // Again: nothing added, nothing changed; the refused notes refused again.
      const std::vector<std::string> wAntes = teste::LinhasCompletasNFSe(C, 3);
      const std::string s2 = teste::ImportaNFSe(wBanco, k.Leiaute, p, 3, teste::ArquivosNFSe(k.Leiaute, 3, wPasta));
      if (p == TCaminhoNFSe::Comando) {
        EXPECT_NE(s2.find("notas importadas: 0;"), std::string::npos) << s2;
        for (const char* r : k.Recusadas) EXPECT_NE(s2.find(r), std::string::npos) << r << "\n" << s2;
      }
      EXPECT_EQ(teste::LinhasCompletasNFSe(C, 3), wAntes);
      teste::ConfereLivrosNFSe(C);
      // The other company's own files.
      const std::string s4 =
          teste::ImportaNFSe(wBanco, k.Leiaute, p, 4, teste::ArquivosNFSe(k.Leiaute, 4, wPasta / "4"));
      EXPECT_EQ(ItensNFSe(C, 4), k.Itens) << s4;
      EXPECT_EQ(teste::LinhasCompletasNFSe(C, 3), wAntes);
      teste::ConfereLivrosNFSe(C);
      wGravados.push_back({wAntes, teste::LinhasCompletasNFSe(C, 4)});
    }
    ASSERT_EQ(wGravados.size(), 2u);
    EXPECT_EQ(wGravados[1].Empresa3, wGravados[0].Empresa3);
    EXPECT_EQ(wGravados[1].Empresa4, wGravados[0].Empresa4);
  }
}

// The income nature a note names (UneCont's NaturezaRendimento) reaches the withholdings of the
// social contributions (the "Agregado" nature of that code) and the item's IR (its "IRPJ" nature),
// by the command and by the layout's manager alike.
TEST_F(ImportarNFSeFormasEscritasComando, TheNotesIncomeNaturesReachTheWithholdingsAndTheItem) {
  const TCasoLeiauteNFSe k{"UneCont", 66, 3550308, "", {"unecont/emitida.xml"}, {}, "", "TImportacaoNFSeUneContDBMgr",
                           tnfse_UneCont};
  for (TCaminhoNFSe p : {TCaminhoNFSe::Comando, TCaminhoNFSe::Gerente}) {
    SCOPED_TRACE(teste::NomeCaminhoNFSe(p));
    teste::TBancoTeste wBanco;
    teste::PreparaEmpresasNFSe(wBanco, k);
    ASSERT_FALSE(HasFatalFailure());
    TConexaoBanco& C = wBanco.Conexao();
    // The official table of income natures, as the office's database carries it.
    C.ExecSQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDDESC, BDTRIB) values (9101, '17001', "
              "'Servicos de limpeza', 'IRPJ')");
    C.ExecSQL("insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDDESC, BDTRIB) values (9102, '17001', "
              "'Servicos de limpeza', 'Agregado')");
    std::string s;
    if (p == TCaminhoNFSe::Comando) {
      std::string wArgs = " " + teste::EmAspasShell(teste::FixtureNFSe(k.Arquivos[0]));
      teste::ExecutaEscrita(wBanco, "importar nfse --empresa 3" + wArgs, s);
    } else {
      s = teste::ImportaNFSe(wBanco, k, p, 3, {teste::FixtureNFSe(k.Arquivos[0])});
    }
    const auto r = C.ConsultaSQL("select r.BDNATRENDPIS, r.BDNATRENDCOFINS, r.BDNATRENDCSLL, i.BDNATRENDIR from "
                                 "OKA_EMP_TMOVSER s join OKA_EMP_TMOVSERRET r on r.BDCODEMP = s.BDCODEMP and r.BDCHAVE = "
                                 "s.BDCHAVE join OKA_EMP_TMOVSERITENS i on i.BDCODEMP = s.BDCODEMP and i.BDCHAVE = "
                                 "s.BDCHAVE where s.BDCODEMP = 3");
    ASSERT_EQ(r.size(), 1u) << s;
    std::string w;
    for (const Variant& v : r[0]) w += (v.IsNull() ? std::string("-") : v.AsString()) + "|";
    EXPECT_EQ(w, "9102|9102|9102|9101|") << s;
    teste::ConfereLivrosNFSe(C);
  }
}

// A national note and its cancellation by each event the national standard lists as cancelling.
TEST_F(ImportarNFSeFormasEscritasComando, EachCancellingEventOfTheNationalLayoutCancelsTheNote) {
  for (const char* wEvento : {"101101", "105102", "105104", "305101"}) {
    SCOPED_TRACE(wEvento);
    const TCasoLeiauteNFSe k{"Nacional", 62, 3509502, "", {}, {}, "", "", tnfse_Desconhecido, 0, {}, "SP"};
    teste::TBancoTeste wBanco;
    teste::PreparaEmpresasNFSe(wBanco, k);
    ASSERT_FALSE(HasFatalFailure());
    const std::string s =
        teste::ImportaNFSe(wBanco, k, TCaminhoNFSe::Comando, 3,
                           {teste::FixtureNFSe("nacional/emitida.xml"),
                            teste::FixtureNFSe("nacional/evento-" + std::string(wEvento) + ".xml")});
    EXPECT_EQ(s.find("evento que não cancela a nota"), std::string::npos) << s;
    EXPECT_EQ(teste::SituacoesNFSe(wBanco.Conexao(), 3),
              std::vector<std::string>{"101|0|12.345.678/0001-95|1000.00|2|20/03/2024|1000.00|0"})
        << s;
    teste::ConfereLivrosNFSe(wBanco.Conexao());
  }
}

// "empresa nfse --leiaute 0" links the company's city to no layout of its own: each file is read in
// the layout its content shows, an Abrasf file and a national one alike.
TEST_F(ImportarNFSeFormasEscritasComando, LayoutZeroRecognisesEachFilesLayout) {
  teste::TBancoTeste wBanco;
  std::string s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco, std::string("empresa criar --codigo 3 --nome Servicos3 --cnpj ") + teste::cCNPJNFSe +
                                              " --uf SP --municipio 3509502",
                                  s),
            0)
      << s;
  ASSERT_EQ(teste::ExecutaEscrita(wBanco,
                                  "empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao "
                                  "--especie NFSE --serie A --leiaute 0 --desde 202001",
                                  s),
            0)
      << s;
  EXPECT_NE(s.find("no leiaute de NFS-e 0 a partir de 01/2020"), std::string::npos) << s;
  EXPECT_EQ(teste::ExecutaEscrita(wBanco,
                                  "importar nfse --empresa 3 " + teste::EmAspasShell(teste::FixtureNFSe("abrasf/emitida.xml")) +
                                      " " + teste::EmAspasShell(teste::FixtureNFSe("nacional/emitida.xml")),
                                  s),
            0)
      << s;
  EXPECT_EQ(wBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 3").AsInt64Def(), 4) << s;
  teste::ConfereLivrosNFSe(wBanco.Conexao());
  // The message of a code that is none names the recognition and the national layout.
  EXPECT_EQ(teste::ExecutaEscrita(wBanco,
                                  "empresa nfse --codigo 3 --participante 111.444.777-35 --nome-participante Padrao "
                                  "--especie NFSE --serie A --leiaute 99 --desde 202001",
                                  s),
            2)
      << s;
  EXPECT_NE(s.find("0 reconhece o leiaute de cada arquivo, o nacional entre eles"), std::string::npos) << s;
}

}  // namespace ImportarNFSeFormasEscritasComandoTest_
}  // namespace escrita
