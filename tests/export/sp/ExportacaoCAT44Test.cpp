// The CAT 44 export over statement lines saved through their manager, with a generator that records
// what it is handed: the three datasets of the selected companies and the period, the header and the
// footer following the company of each detail line, a company without lines in the period without
// footer nor detail, empty amounts exported as zero, no line giving no file and the warning, an
// invalid destination reported by the generator alone; and the São Paulo check of a company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/sp/uExportacaoCAT44MGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DataSource.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ExportacaoCAT44Test_ {

struct TDialogosCAT44 : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  std::vector<std::string> FMensagens;
  TDialogosCAT44() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosCAT44() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    FMensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT&, const std::string&) override {}
};

struct TComponenteGravado : TComponenteGeradorCAT44 {
  using TComponenteGeradorCAT44::TComponenteGeradorCAT44;
  TSQLMGR* DataSet = nullptr;
  void SetDataSet(TSQLMGR* p) override { DataSet = p; }
};

// Walks the detail as the generator does and writes, per line, what the header, the detail and the
// footer show.
struct TGeradorGravadoCAT44 : TGeradorExportacaoCAT44 {
  using TGeradorExportacaoCAT44::TGeradorExportacaoCAT44;
  TSQLMGR* Detalhe = nullptr;
  TComponenteGeradorCAT44* Header = nullptr;
  TComponenteGeradorCAT44* Footer = nullptr;
  std::string Nome;
  std::function<void()> AoMover;
  bool Invalido = false;
  int Exportacoes = 0;
  std::vector<std::string> Linhas;
  void SetDados(TSQLMGR* prDetalhe, TDataSource* prFonte, TComponenteGeradorCAT44* prHeader,
                TComponenteGeradorCAT44* prFooter, const std::string& prNome, std::function<void()> prAoMover) override {
    Detalhe = prDetalhe;
    EXPECT_EQ(prFonte->GetDataSet(), prDetalhe);
    Header = prHeader;
    Footer = prFooter;
    Nome = prNome;
    AoMover = std::move(prAoMover);
  }
  bool Exportar() override {
    ++Exportacoes;
    if (Invalido) return false;
    TSQLMGR* h = static_cast<TComponenteGravado*>(Header)->DataSet;
    TSQLMGR* f = static_cast<TComponenteGravado*>(Footer)->DataSet;
    for (Detalhe->First(); !Detalhe->Eof(); Detalhe->Next()) {
      AoMover();
      Linhas.push_back("H" + h->FN("BDCODEMP").AsString() + ":" + h->FN("BDTOTREG").AsString() + ":" +
                       h->FN("BDFINALIDADE").AsString() + ":" + FormatDateTime("dd/mm/yyyy", h->FN("BDDATAESTOQUE").AsDateTime()) +
                       " D" + Detalhe->FN("BDCODEMP").AsString() + "/" + Detalhe->FN("BDORDEM").AsString() + "/" +
                       Detalhe->FN("BDDESCRICAO").AsString() + "/" + Detalhe->FN("BDIMPDEV").AsCurrency().ToFixed(2, '.') +
                       " F" + f->FN("BDCODEMP").AsString() + ":" + f->FN("BDSALTOT").AsCurrency().ToFixed(2, '.') + ":" +
                       f->FN("BDICMSDEVIDO").AsCurrency().ToFixed(2, '.') + ":" +
                       f->FN("BDICMSRECOLHER").AsCurrency().ToFixed(2, '.') + ":" + f->FN("BDPARCELAS").AsString());
    }
    return true;
  }
  bool DiretorioInvalido() const override { return Invalido; }
};

class ExportacaoCAT44 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TDialogosCAT44 FDialogos;
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 26) matching (BDCODCID)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (4314902, 'Porto Alegre', 23) matching "
        "(BDCODCID)");
    for (const char* e : {"71, 'Paulista', '11.444.777/0001-61', '110.042.490.114', 3550308",
                          "72, 'Outra Paulista', '11.222.333/0001-81', '110.042.490.115', 3550308",
                          "73, 'Gaúcha', '11.222.333/0002-62', '096/0012345', 4314902"}) {
      SQL(std::string("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (") + e + ")");
      SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP) values (" + std::string(e).substr(0, 2) + ", 202401)");
    }
    SQL("update or insert into OKA_BASE_TTABTIPMERC (BDCODTIPMERC, BDDESCRICAO) values (1, 'Bebidas') matching "
        "(BDCODTIPMERC)");
    Linha(71, 1, 202403, "12.5");
    Linha(71, 2, 202403, "30");
    Linha(72, 1, 202403, "7");
    Linha(72, 2, 202404, "99");
    Linha(73, 1, 202404, "5");
  }
  // A statement line as the host screen saves it.
  void Linha(int prEmp, int prOrdem, int prPeriodo, const char* prImposto) {
    auto* x = TOKA_EMP_TCAT44MGR::CreateMgr(FDono.get(), true);
    x->getConsulta(prEmp);
    x->Append();
    x->SetCODEMP(prEmp);
    x->SetORDEM(prOrdem);
    x->SetPERIODO(prPeriodo);
    x->SetCODTIPMERC(1);
    x->SetCODPROD(100 + prOrdem);
    x->SetQTD(10);
    x->SetIMPDEV(std::stod(prImposto));
    x->Post();
  }
  struct TTela {
    TComponenteGravado *GrupoCab, *Cab, *Rodape;
    TGeradorGravadoCAT44* Gerador;
    TExportacaoCAT44MGR* Exp;
  };
  TTela Tela(const std::vector<int>& prEmpresas, int prPeriodo) {
    TTela t;
    auto* e = new TEdit_Codigo_Search_KVT(FDono.get());
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    t.GrupoCab = new TComponenteGravado(FDono.get());
    t.Cab = new TComponenteGravado(FDono.get());
    t.Rodape = new TComponenteGravado(FDono.get());
    t.Gerador = new TGeradorGravadoCAT44(FDono.get());
    t.Exp = TExportacaoCAT44MGR::CreateMgr(FDono.get());
    t.Exp->SetCodEmp(e);
    t.Exp->SetGroupHeader(t.GrupoCab);
    t.Exp->SetHeader(t.Cab);
    t.Exp->SetFooter(t.Rodape);
    t.Exp->SetMasterDetail(t.Gerador);
    t.Exp->setPeriodo(prPeriodo);
    t.Exp->setDataEstoque(EncodeDate(2024, 2, 29));
    t.Exp->setFinalidade(1);
    t.Exp->setParcelasICMS(3);
    return t;
  }
};

TEST_F(ExportacaoCAT44, CabecalhoERodapeSeguemAEmpresaDoDetalhe) {
  TTela t = Tela({71, 72, 73}, 202403);
  t.Exp->setSALTOT("1.234,56");
  t.Exp->setICMSDevido("");
  t.Exp->setICMSRecolher("  ");
  t.Exp->Execute();
  EXPECT_EQ(t.Gerador->Nome, "CAT44");
  EXPECT_EQ(t.GrupoCab->DataSet, t.Cab->DataSet);
  EXPECT_EQ(t.Gerador->Linhas,
            (std::vector<std::string>{"H71:2:1:29/02/2024 D71/1/Bebidas/12.50 F71:1234.56:0.00:0.00:3",
                                      "H71:2:1:29/02/2024 D71/2/Bebidas/30.00 F71:1234.56:0.00:0.00:3",
                                      "H72:1:1:29/02/2024 D72/1/Bebidas/7.00 F72:1234.56:0.00:0.00:3"}));
  EXPECT_EQ(FDialogos.FMensagens, std::vector<std::string>{"Exportação realizada com sucesso!"});
}

TEST_F(ExportacaoCAT44, SemLinhasNenhumArquivoEOAviso) {
  TTela t = Tela({73}, 202403);
  t.Exp->Execute();
  EXPECT_EQ(t.Gerador->Exportacoes, 0);
  EXPECT_EQ(FDialogos.FMensagens,
            std::vector<std::string>{"Não foi possível realizar essa exportação, verifique se há lançamentos nesse período."});
}

TEST_F(ExportacaoCAT44, DiretorioInvalidoSoOGeradorAvisa) {
  TTela t = Tela({71}, 202403);
  t.Gerador->Invalido = true;
  t.Exp->Execute();
  EXPECT_EQ(t.Gerador->Exportacoes, 1);
  EXPECT_TRUE(FDialogos.FMensagens.empty());
}

TEST_F(ExportacaoCAT44, ValorQueNaoEValorRecusado) {
  TTela t = Tela({71}, 202403);
  EXPECT_THROW(t.Exp->setSALTOT("12a"), std::exception);
}

TEST_F(ExportacaoCAT44, EmpresaDeSaoPaulo) {
  auto* x = TOKA_EMP_TCAT44MGR::CreateMgr(FDono.get(), false);
  EXPECT_TRUE(x->getPodeGerarCAT44(71));
  EXPECT_FALSE(x->getPodeGerarCAT44(73));
  EXPECT_FALSE(x->getPodeGerarCAT44(99));
  x->getConsulta(72);
  int n = 0;
  for (x->First(); !x->Eof(); x->Next()) {
    ++n;
    EXPECT_EQ(x->FN("BDDESCRICAO").AsString(), "Bebidas");
  }
  EXPECT_EQ(n, 2);
}

}  // namespace ExportacaoCAT44Test_
}  // namespace escrita
