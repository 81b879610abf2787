// Repeated-entry check of the entry screens, on a copy of the template database.

#include <gtest/gtest.h>

#include <memory>

#include "entries/headers/uUtil_YKLancamentoRepetido.h"
#include "platform/enlace/TipoMovimento.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/Component.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace {

class LancamentoRepetidoTela : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  void Regra(const std::string& prCampo, const std::string& prValor) {
    Exec("UPDATE OR INSERT INTO OKA_BASE_TCONFLANCREPETIDOS (BDCODIGO, " + prCampo + ") VALUES (1, '" + prValor +
         "') MATCHING (BDCODIGO)");
  }

  void SetUp() override {
    // Incoming note 100, model 55, series 1, supplier 7, entered 10/03/2024, two items.
    Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDNUMDOCFIM, BDMODELO, BDESPECIE, BDSERIE, "
         "BDCODTER, BDDATAENTRADAENT) VALUES (1, 50, '100', '100', 55, 'NFE', '1', 7, '2024-03-10')");
    Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 50, 1, '1102000')");
    Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 50, 2, '1403000')");
    // Exits: SAT coupon 300 of equipment 11.
    Exec("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDNUMDOCFIM, BDMODELO, BDESPECIE, BDSERIE, "
         "BDDATAEMISSAO, BDCODEQUIPSAT) VALUES (1, 60, '300', '300', 59, 'CFE', '1', '2024-03-10', 11)");
    Exec("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 60, 1, '5102000')");
    // Taken service 0012, participant 9, activity 4.
    Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDNUMDOCFIM, BDESPECIE, BDSERIE, BDCODTER, "
         "BDDATAEMISSAO, BDTIPLAN) VALUES (1, 70, '0012', '0012', 'NFS', 'A', 9, '2024-03-05', 1)");
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDCODATVM) VALUES (1, 70, 1, "
         "'1933000', 4)");
  }

  TLancamentoRepetido Entrada(int prChave, int prOrdem, const std::string& prNat, bool prMemoria = false) {
    return GetExisteChaveLanEntSaiSer(FDono.get(), tmEntradas, 1, prChave, prOrdem, "100", "100", 55, prNat, "NFE",
                                      "1", "", Variant(), 7, EncodeDate(2024, 3, 10), "", 0, prMemoria);
  }
  TLancamentoRepetido Servico(int prMov, const std::string& prNat, const Variant& prAtvm, int prChave = 0) {
    return GetExisteChaveLanEntSaiSer(FDono.get(), prMov, 1, prChave, 0, "0012", "0012", 0, prNat, "NFS", "A", "",
                                      prAtvm, 9, EncodeDate(2024, 3, 5), "", 0, false);
  }
};

TEST_F(LancamentoRepetidoTela, DefaultSwitchesGiveKeyAndItemOfTheSameNature) {
  TLancamentoRepetido w = Entrada(0, 0, "1403000");
  EXPECT_EQ(w.FChave, 50);
  EXPECT_EQ(w.FOrdem, 2);
  EXPECT_FALSE(w.FNotaRep);
  // another nature: no repetition
  EXPECT_EQ(Entrada(0, 0, "1556000").FChave, 0);
  // the item held in memory is itself excluded
  EXPECT_EQ(Entrada(50, 2, "1403000", true).FChave, 0);
}

TEST_F(LancamentoRepetidoTela, WithoutTheNatureSwitchTheWholeNoteRepeats) {
  Regra("BDNATOPENT", "FALSE");
  TLancamentoRepetido w = Entrada(0, 0, "1556000");
  EXPECT_EQ(w.FChave, 50);
  EXPECT_TRUE(w.FNotaRep);
  // the note itself, edited: another item of the same nature repeats
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (1, 50, 3, '1102000')");
  w = Entrada(50, 1, "1102000");
  EXPECT_EQ(w.FChave, 50);
  EXPECT_EQ(w.FOrdem, 3);
}

TEST_F(LancamentoRepetidoTela, SatCouponComparesTheEquipment) {
  auto Saida = [&](int prModelo, int prEquip) {
    return GetExisteChaveLanEntSaiSer(FDono.get(), tmSaidas, 1, 0, 0, "300", "300", prModelo, "5102000", "CFE", "1",
                                      "", Variant(), 0, EncodeDate(2024, 3, 10), "", prEquip, false);
  };
  EXPECT_EQ(Saida(59, 11).FChave, 60);
  EXPECT_EQ(Saida(59, 12).FChave, 0);
  Exec("UPDATE OKA_EMP_TMOVSAI SET BDMODELO = 65 WHERE BDCHAVE = 60");
  EXPECT_EQ(Saida(65, 12).FChave, 60);
}

TEST_F(LancamentoRepetidoTela, ServicesByKindNatureAndActivity) {
  EXPECT_EQ(Servico(tmServicoRecebidos, "1933000", Variant()).FChave, 70);
  EXPECT_EQ(Servico(tmServicoRecebidosEstaduais, "", Variant()).FChave, 70);  // no nature condition
  EXPECT_EQ(Servico(tmServicoEmitidos, "1933000", Variant()).FChave, 0);     // issued ones only
  TLancamentoRepetido w = Servico(tmServicoRecebidos, "1933000", Variant(4));
  EXPECT_EQ(w.FChave, 70);
  EXPECT_TRUE(w.FNotaRep);
  EXPECT_EQ(Servico(tmServicoRecebidos, "1933000", Variant(5)).FChave, 0);
  EXPECT_EQ(Servico(tmServicoRecebidos, "1933000", Variant(), 70).FChave, 0);  // the entry itself
  for (int wMov : {int(tmServicoEmitidosInternacionais), int(tmServicoRecebidosInternacionais), 0, 17})
    EXPECT_EQ(Servico(wMov, "1933000", Variant()).FChave, 0) << wMov;
}

TEST_F(LancamentoRepetidoTela, AccessKeyOfSignsOnlyIsNotComparedAndNumbersMustBeWhole) {
  Regra("BDCHAVENFENT", "TRUE");
  EXPECT_EQ(GetExisteChaveLanEntSaiSer(FDono.get(), tmEntradas, 1, 0, 0, "100", "100", 55, "1102000", "NFE", "1", "",
                                       Variant(), 7, EncodeDate(2024, 3, 10), " -./ ", 0, false)
                .FChave,
            50);
  EXPECT_THROW(GetExisteChaveLanEntSaiSer(FDono.get(), tmEntradas, 1, 0, 0, "10 0; drop", "", 55, "1102000", "NFE",
                                          "1", "", Variant(), 7, EncodeDate(2024, 3, 10), "", 0, false),
               Exception);
}

}  // namespace
}  // namespace escrita
