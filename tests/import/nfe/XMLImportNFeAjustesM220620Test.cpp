// The PIS/COFINS adjustments (M220/M620) of returns of sales received with credit, as the host runs
// an NF-e import: the facade runs the importer over a customer's return notes and the review
// confirms. Each adjustment must be stored once under its own server key with one link naming it
// and its entry's final key, the same rows a user's adjustment typed through the managers gives; a
// second run of the same notes adds nothing, another company keeps its own, a note cancelled in the
// run keeps none. Ledger and orphan checks after each confirmed run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "NotasDevolucaoTeste.h"
#include "core/uClasses_YK.h"
#include "entries/taxes/OKA_EMP_TMOVDADOSTRIBUTARIOS.h"
#include "import/framework/uImportacaoPadraoYK.h"
#include "import/nfe/uXMLImportNFe.h"
#include "import/writers/RegistrosImportacaoTeste.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace XMLImportNFeAjustesM220620Test_ {

const char* const cEmpresaM220 = "11222333000181";  // company 1
const char* const cOutraM220 = "44555666000262";    // company 2
const char* const cClienteM220 = "12345678000438";
const char* const cOutroClienteM220 = "98765432000198";

using teste::CancelamentoM220;
using teste::ChaveM220;
using teste::cDevolucaoM220;
using teste::NotaM220;
using teste::TLinhaM220;

class XMLImportNFeAjustesM220620 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TImportacaoPadraoYK> FFachada;
  std::filesystem::path FPasta;
  int FArquivo = 0;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    char wModelo[] = "/tmp/nfem220XXXXXX";
    FPasta = mkdtemp(wModelo);
    TPackagesUtil::RemoveTodasTelas();
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (auto [e, cnpj] : {std::pair{1, cEmpresaM220}, std::pair{2, cOutraM220}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODCID, BDCODUF, BDCODCONFICMSSPED) VALUES (" +
          std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" + cnpj + "', 3550308, 26, 1)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TVINCMODESP (BDMODELO, BDESPECIE) VALUES (55, 'NFE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1202000, '1202', 'TRUE')");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDDEVOL) VALUES (1102000, '1102', 'FALSE')");
  }
  void TearDown() override {
    FFachada.reset();
    TPackagesUtil::RemoveTodasTelas();
    std::filesystem::remove_all(FPasta);
  }

  // The company's EFD Contribuições configuration from January 2024: non-cumulative incidence (1)
  // and credit on returns when prCredito.
  void ConfiguraPisCofins(int prEmp, bool prCredito) {
    SQL("INSERT INTO OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCREDITODEV) VALUES (" +
        std::to_string(prEmp) + ", " + std::to_string(prEmp) + ", 202401, 1, " + (prCredito ? "TRUE" : "FALSE") + ")");
  }

  std::string Arquivo(const std::string& prTexto) {
    const auto p = FPasta / ("f" + std::to_string(++FArquivo) + ".xml");
    std::ofstream(p, std::ios::binary) << prTexto;
    return p.string();
  }

  // One unattended run of the facade for the company over the files, confirmed by the review.
  TXMLImportNFe* Importa(int prEmp, const std::vector<std::string>& prTextos) {
    auto* f = new TImportacaoPadraoYK(FDono.get(), tdNFe);
    f->FCodEmp = prEmp;
    f->FTipoImportacaoAutomatica = tiaTrovo;
    f->FChamarTreeview = false;
    for (const auto& t : prTextos) f->FDiretorioArquivos.push_back({Arquivo(t), nullptr});
    EXPECT_TRUE(f->IniciaProcesso());
    FFachada.reset(f);
    return dynamic_cast<TXMLImportNFe*>(f->GetImportadorCriado());
  }

  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
  // The ledger and orphan checks, and those of the adjustments: every link names a stored entry of
  // its company and a stored adjustment, every adjustment has exactly one link, and the linked entry
  // carries the adjustment's document number.
  void ConfereLivros() {
    teste::ConfereLivrosRegistros(FBanco.Conexao());
    EXPECT_EQ(Linhas("select v.BDCODEMP, v.BDCHAVE from TOL_OKA_EMP_TAJUENTAPUPCM220620 v where not exists (select 1 "
                     "from OKA_EMP_TMOVENT e where e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE)"),
              std::vector<std::string>{});
    EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDCHAVE from OKA_EMP_TAJUAPUPCM220620 a where (select count(*) from "
                     "TOL_OKA_EMP_TAJUENTAPUPCM220620 v where v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE) "
                     "<> 1"),
              std::vector<std::string>{});
    EXPECT_EQ(Linhas("select a.BDCODEMP, a.BDCHAVE from OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 "
                     "v on v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE join OKA_EMP_TMOVENT e on "
                     "e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE where trim(e.BDNUMDOCINI) <> trim(a.BDNUMERODOC)"),
              std::vector<std::string>{});
  }

  // The stored adjustments of the company, through their links to their entries: entry number|
  // participant|adjustment code|social-contribution code|reference|PIS rate|COFINS rate|type|
  // document|date|PIS|COFINS|origin|description|link reference.
  std::vector<std::string> Ajustes(int prEmp) {
    return Linhas("select e.BDNUMDOCINI, t.BDNOMETER, a.BDCODAJUEFDC, a.BDCODCSOCIAL, a.BDREFERENCIA, a.BDALIQPIS, "
                  "a.BDALIQCOFINS, a.BDTIPOAJUSTE, a.BDNUMERODOC, a.BDDATAREF, a.BDVLRAJUPIS, a.BDVLRAJUCOFINS, "
                  "a.BDCODTIPO, a.BDDESCRICAO, v.BDREFERENCIA from OKA_EMP_TAJUAPUPCM220620 a join "
                  "TOL_OKA_EMP_TAJUENTAPUPCM220620 v on v.BDCODEMP = a.BDCODEMP and v.BDCHAVEM220620 = a.BDCHAVE join "
                  "OKA_EMP_TMOVENT e on e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = v.BDCHAVE left join TTERCEIRO t on "
                  "t.BDCODTER = e.BDCODTER where a.BDCODEMP = " + std::to_string(prEmp));
  }
  int Valor(const std::string& prSelect) {
    const auto l = Linhas(prSelect);
    return l.empty() ? -1 : std::stoi(l[0]);
  }
};

std::string DescricaoM220(int prEmp, int prNumero, const std::string& prCliente) {
  return "Empresa " + std::to_string(prEmp) + " - ajuste referente nota de devolução NF-e " + std::to_string(prNumero) +
         " série 1 - Parte " + prCliente;
}

}  // namespace XMLImportNFeAjustesM220620Test_

using namespace XMLImportNFeAjustesM220620Test_;

// Two customers' returns of one number and a purchase: each return's lines of rate 1.65 add into one
// adjustment of code 8, its line of 0.65 gives code 7; each stored under its own server key with one
// link to its own entry (the two entries of number 700 keep theirs apart); the purchase gets none.
// The second run of the same notes is refused and adds nothing, its new return gets its own; company
// 2 imports the same notes into its own rows.
TEST_F(XMLImportNFeAjustesM220620, EachReturnsAdjustmentIsStoredOnceUnderItsOwnKeyWithItsLink) {
  ConfiguraPisCofins(1, true);
  ConfiguraPisCofins(2, true);
  const std::vector<TLinhaM220> wCompra = {{"A1", "5102", "100.00", "50", "1.65", "1.65", "7.60", "7.60"}};
  for (int wRun = 1; wRun <= 2; ++wRun)
    for (int wEmp : {1, 2}) {
      const std::string wDest = wEmp == 1 ? cEmpresaM220 : cOutraM220;
      std::vector<std::string> wNotas = {NotaM220(cClienteM220, wDest, 700, cDevolucaoM220, "350.00"),
                                         NotaM220(cOutroClienteM220, wDest, 700, {cDevolucaoM220[0]}, "100.00"),
                                         NotaM220(cClienteM220, wDest, 710, wCompra, "100.00")};
      if (wRun == 2) wNotas.push_back(NotaM220(cClienteM220, wDest, 701, {cDevolucaoM220[1]}, "200.00"));
      ASSERT_NE(Importa(wEmp, wNotas), nullptr);
      ConfereLivros();
    }
  for (int wEmp : {1, 2}) {
    const std::string e = std::to_string(wEmp);
    const std::string c1 = std::string("Parte ") + cClienteM220, c2 = std::string("Parte ") + cOutroClienteM220;
    EXPECT_EQ(Ajustes(wEmp),
              (std::vector<std::string>{
                  "700|" + c1 + "|6|7|202403|0,65|3|0|700|05/03/2024|0,33|1,5|142|" +
                      DescricaoM220(wEmp, 700, cClienteM220) + "|202403",
                  "700|" + c1 + "|6|8|202403|1,65|7,6|0|700|05/03/2024|4,95|22,8|142|" +
                      DescricaoM220(wEmp, 700, cClienteM220) + "|202403",
                  "700|" + c2 + "|6|8|202403|1,65|7,6|0|700|05/03/2024|1,65|7,6|142|" +
                      DescricaoM220(wEmp, 700, cOutroClienteM220) + "|202403",
                  "701|" + c1 + "|6|8|202403|1,65|7,6|0|701|05/03/2024|3,3|15,2|142|" +
                      DescricaoM220(wEmp, 701, cClienteM220) + "|202403"}))
        << e;
  }
}

// The same adjustment typed by a user through the managers (the EFD Contribuições adjustment screen
// stores them with a server key, then links the entry): company 2, without credit on returns,
// imports the same note without an adjustment and then gets it typed; its stored rows are those the
// import stored for company 1, apart from the key, the origin (142, the import's) and the import's
// local number.
TEST_F(XMLImportNFeAjustesM220620, TheImportStoresTheRowsTheAdjustmentScreenStores) {
  ConfiguraPisCofins(1, true);
  ConfiguraPisCofins(2, false);
  ASSERT_NE(Importa(1, {NotaM220(cClienteM220, cEmpresaM220, 700, {cDevolucaoM220[0], cDevolucaoM220[1]}, "300.00")}),
            nullptr);
  ConfereLivros();
  ASSERT_NE(Importa(2, {NotaM220(cClienteM220, cOutraM220, 700, {cDevolucaoM220[0], cDevolucaoM220[1]}, "300.00")}),
            nullptr);
  ConfereLivros();
  EXPECT_TRUE(Ajustes(2).empty());
  const int wEntrada = Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = 2 and BDNUMDOCINI = '700'");
  ASSERT_GT(wEntrada, 0);
  {
    auto* A = TOKA_EMP_TAJUAPUPCM220620MGR::CreateMgr(FDono.get(), true);
    const int wChave = A->GetChaveServidor(2, 0, 1);
    ASSERT_GT(wChave, 0);
    A->Append();
    A->SetCODEMP(2);
    A->SetCHAVE(wChave);
    A->SetCODAJUEFDC(6);
    A->SetCODCSOCIAL(8);
    A->SetREFERENCIA(202403);
    A->SetALIQPIS(Currency::Parse("1.65"));
    A->SetALIQCOFINS(Currency::Parse("7.60"));
    A->SetTIPOAJUSTE(0);
    A->SetNUMERODOC("700");
    A->SetDATAREF(EncodeDate(2024, 3, 5));
    A->SetDESCRICAO(DescricaoM220(2, 700, cClienteM220));
    A->SetVLRAJUPIS(Currency::Parse("4.95"));
    A->SetVLRAJUCOFINS(Currency::Parse("22.80"));
    A->Post();
    auto* V = TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR::CreateMgr(FDono.get(), true);
    V->Append();
    V->SetCODEMP(2);
    V->SetCHAVE(wEntrada);
    V->SetCHAVEM220620(wChave);
    V->SetREFERENCIA(202403);
    V->Post();
  }
  ConfereLivros();
  // Every stored column but the key, the origin and the local number, the company's code read out of
  // the description; the link's entry as its number and participant.
  auto wLinhas = [&](int prEmp) {
    return Linhas("select a.BDCODAJUEFDC, a.BDCODCSOCIAL, a.BDREFERENCIA, a.BDINCONSISTENTE, a.BDALIQPIS, "
                  "a.BDALIQCOFINS, a.BDTIPOAJUSTE, a.BDTIPOPROD, a.BDNUMERODOC, a.BDDATAREF, "
                  "replace(a.BDDESCRICAO, 'Empresa ' || a.BDCODEMP, 'Empresa'), a.BDVLRAJUPIS, a.BDVLRAJUCOFINS, "
                  "a.BDCODSCP, a.BDREFSOC, v.BDREFERENCIA, v.BDINCONSISTENTE, e.BDNUMDOCINI, t.BDNOMETER from "
                  "OKA_EMP_TAJUAPUPCM220620 a join TOL_OKA_EMP_TAJUENTAPUPCM220620 v on v.BDCODEMP = a.BDCODEMP and "
                  "v.BDCHAVEM220620 = a.BDCHAVE join OKA_EMP_TMOVENT e on e.BDCODEMP = v.BDCODEMP and e.BDCHAVE = "
                  "v.BDCHAVE left join TTERCEIRO t on t.BDCODTER = e.BDCODTER where a.BDCODEMP = " +
                  std::to_string(prEmp));
  };
  ASSERT_EQ(wLinhas(1).size(), 1u);
  EXPECT_EQ(wLinhas(1), wLinhas(2));
  EXPECT_EQ(Linhas("select BDCODTIPO from OKA_EMP_TAJUAPUPCM220620 where BDCODEMP = 1"), std::vector<std::string>{"142"});
}

// A return cancelled by its event in the same run is stored cancelled without an adjustment; the
// other return of the run keeps its own. Twice: the second run adds nothing.
TEST_F(XMLImportNFeAjustesM220620, AReturnCancelledInTheRunKeepsNoAdjustment) {
  ConfiguraPisCofins(1, true);
  for (int wRun = 1; wRun <= 2; ++wRun) {
    ASSERT_NE(Importa(1, {NotaM220(cClienteM220, cEmpresaM220, 720, {cDevolucaoM220[0]}, "100.00"),
                          NotaM220(cClienteM220, cEmpresaM220, 721, {cDevolucaoM220[1]}, "200.00"),
                          CancelamentoM220(ChaveM220(cClienteM220, 720))}),
              nullptr);
    ConfereLivros();
    EXPECT_EQ(Linhas("select BDNUMDOCINI, BDCODSITNF from OKA_EMP_TMOVENT where BDCODEMP = 1"),
              (std::vector<std::string>{"720|2", "721|0"}))
        << wRun;
    EXPECT_EQ(Ajustes(1), (std::vector<std::string>{"721|Parte " + std::string(cClienteM220) +
                                                    "|6|8|202403|1,65|7,6|0|721|05/03/2024|3,3|15,2|142|" +
                                                    DescricaoM220(1, 721, cClienteM220) + "|202403"}))
        << wRun;
  }
}
