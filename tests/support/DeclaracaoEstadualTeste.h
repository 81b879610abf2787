#pragma once
// The fixture the state declarations' tests share (DAPI, GIA-PR, GIA-RJ, GIA-SP): a copy of the
// template database, the owner of the run's objects, the dialogue answers, the findings list, the
// run's output folder (one per test), the key counter of the fixture documents, and after each test
// the ledger and orphan checks. Apura runs a state's worksheet over companies and references as the
// host's screen does.
//
//   class GiaPr : public teste::TDeclaracaoEstadualTeste {
//     void SetUp() override { PreparaDeclaracao("giapr_"); ... }
//     void Apura(...) { ApuraDeclaracao<TOKA_EMP_TGIAPRGERMGR>(prEmpresas, prRefIni, prRefFim, prRetificadora); }
//   };

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita::teste {

class TDeclaracaoEstadualTeste : public ::testing::Test {
protected:
  TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;
  int FChave = 0;
  std::string FPasta;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  Currency Valor(const std::string& s) { return Con().ValorSQL(s).AsCurrency(); }

  // The answers installed, the findings list, an empty output folder prPrefixo + the test's name,
  // no pending background task.
  void PreparaDeclaracao(const std::string& prPrefixo) {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    FPasta = (PastaDoProcesso() / (prPrefixo + ::testing::UnitTest::GetInstance()->current_test_info()->name())).string();
    std::filesystem::remove_all(FPasta);
    std::filesystem::create_directories(FPasta);
    TBaixaTarefa::Limpa();
  }

  // Company prEmp ("Comércio <prEmp>", CNPJ 12.345.678/0001-95) of state registration prIE in the
  // city prCidade, with plan 1 of its state from 01/2024 in the state's parameters prParametros
  // (the plan in prColunaPlano); prColunas and prValores more columns of the company
  // (", BDCODCONTYK" and ", 7").
  void EmpresaDeclaracao(int prEmp, const std::string& prIE, int prCidade, const std::string& prParametros,
                         const std::string& prColunaPlano, const TTextoSQL& prColunas = {},
                         const TTextoSQL& prValores = {}) {
    TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID");
    w << prColunas << ") values (" << prEmp << ", ";
    w.Literal("Comércio " + std::to_string(prEmp));
    w << ", '12.345.678/0001-95', ";
    w.Literal(prIE);
    w << ", " << prCidade << prValores << ")";
    SQL(w.Texto());
    TTextoSQL p("insert into ");
    p.Identificador(prParametros) << " (BDCODEMP, BDREFEMP, ";
    p.Identificador(prColunaPlano) << ") values (" << prEmp << ", 202401, 1)";
    SQL(p.Texto());
  }

  // A formula of plan 1 in the state's formula table prTabela: quadro, field and item, the formula,
  // and whether the field is inactive.
  void FormulaPlano(const std::string& prTabela, int prQuadro, int prCampo, int prItem, const std::string& prFormula,
                    bool prInativo) {
    TTextoSQL w("insert into ");
    w.Identificador(prTabela) << " (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA, "
                                 "BDCAMPOINATIVO) values (1, ";
    w << prQuadro << ", " << prCampo << ", " << prItem << ", 'campo', ";
    w.Literal(prFormula);
    w << ", ";
    w.Literal(prInativo ? "TRUE" : "FALSE");
    w << ")";
    SQL(w.Texto());
  }

  void TearDown() override {
    EXPECT_TRUE(LivrosConferem(Con()));
    const auto o = OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << DescreveOrfaos(o);
  }

  // The worksheet TMgr of the companies and references, monthly, into the findings list, original
  // or amending; prAntes sets what else the state's screen gives before the run.
  template <class TMgr>
  void ApuraDeclaracao(const std::vector<int>& prEmpresas, int prRefIni, int prRefFim, bool prRetificadora,
                       const std::function<void(TMgr&)>& prAntes = {}) {
    auto* w = TMgr::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetPerApu(taMensal);
    w->SetInconsistencia(FLista);
    if (prAntes) prAntes(*w);
    auto* r = new TCheckBox(FDono.get());
    r->SetChecked(prRetificadora);
    w->SetRetificadora(r);
    w->Execute(FDono.get());
  }
};

}  // namespace escrita::teste
