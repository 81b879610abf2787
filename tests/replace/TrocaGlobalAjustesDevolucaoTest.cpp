// The PIS/COFINS adjustments of returns (M220/M620) that the global replace of incoming entries
// writes: customers' return notes imported from NF-e files by the host's facade, in a company of
// cumulative incidence with credit on returns. The replace of the PIS CST to a code with credit gives
// each return its adjustments (code 6, origin 145) with their links, as the same notes imported with
// that CST give them; a replace to a code without credit takes them away. Each run twice, the other
// company untouched, the ledger, orphan and adjustment-link checks after each.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/NotasDevolucaoTeste.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "replace/uTrocaGlobalEntradaMGR.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace TrocaGlobalAjustesDevolucaoTest_ {

const char* const cEmpresa = "11222333000181";  // company 1
const char* const cOutra = "44555666000262";    // company 2
const char* const cCliente = "12345678000438";

class TrocaGlobalAjustesDevolucao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/trocam220XXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}}) {
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj + "', 3550308, 26, 1)");
      // Cumulative incidence with credit on returns, from January 2024.
      SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) VALUES (" +
          std::to_string(e) + ", " + std::to_string(e) + ", 202401, 1, TRUE)");
    }
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1202000, '1202', 'TRUE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // One unattended run of the facade for the company over the notes, confirmed by the review.
  void Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) {
      const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
      std::ofstream(p, std::ios::binary) << t;
      f->FDiretorioArquivos.push_back({p.string(), nullptr});
    }
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
  }

  std::vector<std::string> Linhas(const std::string& prSelect) { return teste::LinhasRegistros(FBanco.Conexao(), prSelect); }

  // The ledger and orphan checks, and every adjustment with exactly one link to a stored entry of
  // its company.
  void ConfereLivros() {
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    EXPECT_EQ(Linhas("select v.BDCODEMP, v.BDCHAVE from TOL_OKA_EMP_TAJUENTAPUPCM220620 v where not exists (select 1 "
                     "from OKA_EMP_TMOVENT e where e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE)"),
              std::vector<std::string>{});
    EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDCHAVE from OKA_EMP_TAJUAPUPCM220620 a where (select count(*) from "
                     "TOL_OKA_EMP_TAJUENTAPUPCM220620 v where v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE) "
                     "<> 1"),
              std::vector<std::string>{});
  }

  // The company's adjustments through their links: entry number|code|social-contribution code|
  // reference|rates|type|document|date|PIS|COFINS|origin|description|link reference.
  std::vector<std::string> Ajustes(int prEmp) {
    return Linhas("select e.BDNUMDOCINI, a.BDCODAJUEFDC, a.BDCODCSOCIAL, a.BDREFERENCIA, a.BDALIQPIS, a.BDALIQCOFINS, "
                  "a.BDTIPOAJUSTE, a.BDNUMERODOC, a.BDDATAREF, a.BDVLRAJUPIS, a.BDVLRAJUCOFINS, a.BDCODTIPO, "
                  "a.BDDESCRICAO, v.BDREFERENCIA from OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 v "
                  "on v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE join OKA_EMP_TMOVENT e on e.BDCODEMP = "
                  "v.BDCODEMP and e.BDCHAVE = v.BDCHAVE where a.BDCODEMP = " + std::to_string(prEmp) +
                  " order by 1, 3, 5");
  }

  bool Troca(const TParTroca& prCSTPIS) {
    auto* t = TTrocaGlobalEntradaMGR::CreateMgr(FDono.get());
    t->SetEmpresa(1);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FCSTPIS = prCSTPIS;
    const bool r = t->Execute();
    EXPECT_TRUE(r) << t->GetMensagem();
    return r;
  }
};

// The notes of company prDest: a return of three lines (two of PIS rate 1.65, one of 0.65) and a
// return of one line, with the PIS/COFINS CST prCST.
std::vector<std::string> Notas(const char* prDest, const char* prCST) {
  std::vector<teste::TLinhaM220> wLinhas = teste::cDevolucaoM220;
  for (auto& l : wLinhas) l.CST = prCST;
  return {teste::NotaM220(cCliente, prDest, 700, wLinhas, "350.00"),
          teste::NotaM220(cCliente, prDest, 701, {wLinhas[1]}, "200.00")};
}

}  // namespace TrocaGlobalAjustesDevolucaoTest_

using namespace TrocaGlobalAjustesDevolucaoTest_;

TEST_F(TrocaGlobalAjustesDevolucao, ThePisCstOfTheReturnsGivesAndTakesTheirAdjustments) {
  // Company 1's returns came with CST 99 (no adjustment); company 2's with 50 (the import's own).
  Importa(1, Notas(cEmpresa, "99"));
  Importa(2, Notas(cOutra, "50"));
  ConfereLivros();
  ASSERT_EQ(Ajustes(1), std::vector<std::string>{});
  const auto wOutra = Ajustes(2);
  ASSERT_EQ(wOutra.size(), 3u);
  // What the replace must give company 1: the import's adjustments of company 2 as the replace
  // writes them (its origin, its description).
  std::vector<std::string> wEsperado;
  for (std::string l : wOutra) {
    l = StringReplace(l, "|142|", "|145|", {});
    l = StringReplace(l, "Empresa 2 - ajuste referente", "Empresa 1 - Ajuste referente", {});
    wEsperado.push_back(l);
  }
  EXPECT_EQ(wEsperado[0], "700|6|7|202403|0,65|3|0|700|05/03/2024|0,33|1,5|145|Empresa 1 - Ajuste referente nota de "
                          "devolução NF-e 700 série 1 - Parte " + std::string(cCliente) + "|202403");
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(Troca({"99", "50"}));
    EXPECT_EQ(Ajustes(1), wEsperado);
    EXPECT_EQ(Ajustes(2), wOutra);
    ConfereLivros();
  }
  // To a code without credit: the returns' adjustments go, the other company keeps its own.
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    ASSERT_TRUE(Troca({"50", "70"}));
    EXPECT_EQ(Ajustes(1), std::vector<std::string>{});
    EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TAJUAPUPCM220620 where BDCODEMP = 1"), std::vector<std::string>{"0"});
    EXPECT_EQ(Ajustes(2), wOutra);
    ConfereLivros();
  }
}

// A purchase's nature replaced by a return nature: its lines with PIS and COFINS of CST 50 get the
// adjustments of a return, one per rate, once; the other company's same note keeps none.
TEST_F(TrocaGlobalAjustesDevolucao, ANatureReplacedByAReturnGivesItsAdjustments) {
  SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1102000, '1102', 'FALSE')");
  std::vector<teste::TLinhaM220> wLinhas = teste::cDevolucaoM220;
  for (auto& l : wLinhas) l.CFOP = "5102";
  for (auto [e, d] : {std::pair{1, cEmpresa}, std::pair{2, cOutra}}) Importa(e, {teste::NotaM220(cCliente, d, 800, wLinhas, "350.00")});
  ConfereLivros();
  ASSERT_EQ(Linhas("select distinct i.BDCODNAT from OKA_EMP_TMOVENTITENS i"), std::vector<std::string>{"1102000"});
  ASSERT_EQ(Ajustes(1), std::vector<std::string>{});
  const std::string d = "Empresa 1 - Ajuste referente nota de devolução NF-e 800 série 1 - Parte " + std::string(cCliente);
  for (int wVez = 1; wVez <= 2; ++wVez) {
    SCOPED_TRACE(wVez);
    auto* t = TTrocaGlobalEntradaMGR::CreateMgr(FDono.get());
    t->SetEmpresa(1);
    t->SetDataIni(EncodeDate(2024, 3, 1));
    t->SetDataFim(EncodeDate(2024, 3, 31));
    t->FCFOP = {"1102000", "1202000"};
    ASSERT_TRUE(t->Execute()) << t->GetMensagem();
    EXPECT_EQ(Ajustes(1), (std::vector<std::string>{"800|6|7|202403|0,65|3|0|800|05/03/2024|0,33|1,5|145|" + d + "|202403",
                                                    "800|6|8|202403|1,65|7,6|0|800|05/03/2024|4,95|22,8|145|" + d +
                                                        "|202403"}));
    EXPECT_EQ(Ajustes(2), std::vector<std::string>{});
    ConfereLivros();
  }
}
