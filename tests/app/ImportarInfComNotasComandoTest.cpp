// "escrita importar infcom-notas" as a user runs it on a database made by "banco criar": an incoming
// and an outgoing note stored by "importar sped", texts attached to both (one new text shared by the
// two notes, its registry key issued by the key service while another run holds keys), a text
// repeated in the file, a note that does not exist, a note out of the period, a second run and
// another company's run, a file out of the layout (nothing stored), the exit codes, and the ledger
// and orphan checks after each run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "entries/headers/OKA_BASE_TCADINFCOM.h"

namespace escrita {
namespace ImportarInfComNotasComandoTest_ {

// The SPED file of March 2024 of company 1: an incoming NF-e 10 of the supplier F1 and an own exit 20.
std::vector<std::string> ArquivoSped() {
  std::vector<std::string> w = {
      "|0000|017|0|01032024|31032024|EMPRESA|11222333000181||SP|123|3550308||A|1|",
      "|0001|0|",
      "|0150|F1|FORNECEDOR|1058|12345678000438||111|3550308||RUA A|1||CENTRO|",
      "|0990|3|",
      "|C001|0|",
      "|C100|0|1|F1|55|00|1|10|35240312345678000438550010000000101000000013|05032024|06032024|1200,00|0|0|0|1100,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|1102|18,00|1200,00|1100,00|198,00|0|0|0|0||",
      "|C100|1|0|F1|55|00|1|20|35240311222333000181550010000000201000000029|07032024|07032024|3000,00|0|0|0|3000,00|9|0|0|0|0|0|0|0|0|0|0|0|0|",
      "|C190|000|5102|18,00|3000,00|3000,00|540,00|0|0|0|0||"};
  w.push_back("|C990|" + std::to_string(w.size() - 3) + "|");
  w.push_back("|9999|" + std::to_string(w.size() + 1) + "|");
  return w;
}

class ImportarInfComNotasComando : public teste::TBancoCriadoComandoTeste {
protected:
  void SetUp() override {
    teste::TBancoCriadoComandoTeste::SetUp();
    CriaBanco("escrita.fdb");
    std::string s;
    for (const char* a : {"empresa criar --codigo 1 --nome Demo --cnpj 11222333000181 --uf SP --municipio 3550308",
                          "empresa criar --codigo 2 --nome Outra --cnpj 11444777000161 --uf SP --municipio 3550308"})
      ASSERT_EQ(Escrita(a, s), 0) << s;
    ASSERT_EQ(Escrita("importar sped --empresa 1 " + teste::EmAspasShell(GravaLinhas("sped.txt", ArquivoSped())), s), 0) << s;
  }
  int InfCom(int prEmp, const std::string& prArquivo, std::string& prSaida) {
    return Escrita("importar infcom-notas --empresa " + std::to_string(prEmp) +
                       " --inicio 2024-03-01 --fim 2024-03-31 " + teste::EmAspasShell(prArquivo),
                   prSaida);
  }
  // Another run's block of registry keys, reserved through the key service.
  int ReservaChaves(int prQtd) {
    TConexaoBanco c;
    c.Conecta(FBanco.string());
    TConexaoBanco::DefineAtual(&c);
    std::unique_ptr<TOKA_BASE_TCADINFCOMMGR> m(TOKA_BASE_TCADINFCOMMGR::CreateMgr(nullptr, false, false, false));
    const int w = m->GetOrdemCadInfComplementares_Integracao(prQtd) + prQtd - 1;
    TConexaoBanco::DefineAtual(nullptr);
    return w;
  }
  std::vector<std::string> PorNota() {
    return Linhas(
        "select 'E', n.BDNUMDOCINI, i.BDORDEMIC, i.BDORDEMINFCOM, i.BDDESCCOMPIC from OKA_EMP_TMOVENTINFCOM i join "
        "OKA_EMP_TMOVENT n on n.BDCODEMP = i.BDCODEMP and n.BDCHAVE = i.BDCHAVE union all "
        "select 'S', n.BDNUMDOCINI, i.BDORDEMIC, i.BDORDEMINFCOM, i.BDDESCCOMPIC from OKA_EMP_TMOVSAIINFCOM i join "
        "OKA_EMP_TMOVSAI n on n.BDCODEMP = i.BDCODEMP and n.BDCHAVE = i.BDCHAVE order by 1, 2");
  }
};

TEST_F(ImportarInfComNotasComando, TwoNotesShareOneNewTextKeyedByTheKeyServiceAndNothingDoubles) {
  const int wUltimaReservada = ReservaChaves(5);
  const std::string t = "Mercadoria destinada a uso e consumo";
  const std::string a = GravaLinhas("textos.txt", {"E,12.345.678/0004-38,10,20240305,SP,1,,55,1102,1," + t,
                                                   "S,,20,20240307,SP,1,,55,5102,1," + t,
                                                   "S,,20,20240307,SP,1,,55,5102,1," + t,
                                                   "S,,99,20240307,SP,1,,55,5102,2,Nota que não existe",
                                                   "E,12.345.678/0004-38,10,20240405,SP,1,,55,1102,1,Fora"});
  std::string s;
  EXPECT_EQ(InfCom(1, a, s), 1) << s;
  EXPECT_NE(s.find("Linhas lidas: 5; documentos importados: 2; "), std::string::npos) << s;
  EXPECT_NE(s.find("recusados: 1"), std::string::npos) << s;
  EXPECT_NE(s.find("Informação complementar da nota fiscal 10 série 1, fora da data informada no filtro, data da nota "
                   "fiscal 05/04/2024."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Informação complementar repetida no arquivo, nota fiscal 20 série 1, do dia 07/03/2024, "
                   "informação complementar 1."),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("Informação complementar da nota fiscal 99 série 1, do dia 07/03/2024: nota fiscal não encontrada; a "
                   "linha não foi importada."),
            std::string::npos)
      << s;
  // One registry row for the text of both notes, under a key above the block another run holds.
  const auto wCadastro = Linhas("select BDORDEMINFCOM, BDCODEMP, BDCODTIPO, BDDESCINFCOM from OKA_BASE_TCADINFCOM where "
                                "BDDESCINFCOM = '" + t + "'");
  ASSERT_EQ(wCadastro.size(), 1u) << s;
  const int K = std::stoi(wCadastro[0].substr(0, wCadastro[0].find('|')));
  EXPECT_GT(K, wUltimaReservada);
  EXPECT_EQ(wCadastro[0], std::to_string(K) + "|1|133|" + t);
  const std::vector<std::string> cPorNota{"E|10|1|" + std::to_string(K) + "|" + t, "S|20|1|" + std::to_string(K) + "|" + t};
  EXPECT_EQ(PorNota(), cPorNota);
  ConfereLivros("primeira importação");

  // Again: the texts are on the notes already; nothing doubles.
  EXPECT_EQ(InfCom(1, a, s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_NE(s.find("Informação complementar código 1, já consta na nota fiscal 20 série 1, do dia 07/03/2024."),
            std::string::npos)
      << s;
  EXPECT_EQ(PorNota(), cPorNota);
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TCADINFCOM where BDDESCINFCOM = '" + t + "'"), 1);
  ConfereLivros("segunda importação");

  // Company 2 has none of these notes: nothing of its own is stored.
  EXPECT_EQ(InfCom(2, a, s), 1) << s;
  EXPECT_NE(s.find("documentos importados: 0; "), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIINFCOM where BDCODEMP = 2"), 0);
  EXPECT_EQ(PorNota(), cPorNota);
  ConfereLivros("outra empresa");
}

TEST_F(ImportarInfComNotasComando, ALineOutOfTheLayoutStoresNothing) {
  std::string s;
  for (const std::string& wRuim : {std::string("S,,20,20240307,SP,1,,55,5102,1"),
                                   std::string("S,,20,20240307,SP,1,,55,5102,1,Texto,demais"),
                                   std::string("S,,2O,20240307,SP,1,,55,5102,1,Texto")}) {
    SCOPED_TRACE(wRuim);
    const std::string a = GravaLinhas("ruim.txt", {"S,,20,20240307,SP,1,,55,5102,1,Texto bom", wRuim});
    EXPECT_EQ(InfCom(1, a, s), 1) << s;
    EXPECT_NE(s.find("Arquivo fora do layout padrão! Linha 2: "), std::string::npos) << s;
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIINFCOM"), 0);
    EXPECT_EQ(Valor("select count(*) from OKA_BASE_TCADINFCOM where BDCODTIPO = 133"), 0);
  }
  ConfereLivros("fora do leiaute");
  const std::string a = GravaLinhas("bom.txt", {"S,,20,20240307,SP,1,,55,5102,1,Texto bom"});
  EXPECT_EQ(Escrita("importar infcom-notas --empresa 1 --inicio 2024-03-01 " + teste::EmAspasShell(a), s), 2) << s;
  EXPECT_EQ(Escrita("importar infcom-notas --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --notas algumas " +
                        teste::EmAspasShell(a),
                    s),
            2)
      << s;
  // Only the incoming notes: the exit's line is dropped silently.
  EXPECT_EQ(Escrita("importar infcom-notas --empresa 1 --inicio 2024-03-01 --fim 2024-03-31 --notas entradas " +
                        teste::EmAspasShell(a),
                    s),
            0)
      << s;
  EXPECT_NE(s.find("Não há dados há serem importados"), std::string::npos) << s;
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSAIINFCOM"), 0);
}

}  // namespace ImportarInfComNotasComandoTest_
}  // namespace escrita
