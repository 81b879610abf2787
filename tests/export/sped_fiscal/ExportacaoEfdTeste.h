#pragma once
// What the tests of the blocks of the EFD ICMS/IPI export share: a copy of the template database, the
// export parameters of a company saved through their manager, and the export of one company and month
// run from the export screen's controls (validate option on), its file read back after the structural
// check and its messages kept as "title | message".

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uBlocoH.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "support/PastaTemporaria.h"

namespace escrita {

// One inventory of the screen's list: date text, reference text, motive index.
struct TInventarioListaTeste {
  std::string Data;
  std::string Referencia;
  int Motivo;
};

struct TOpcoesExportacaoEfdTeste {
  int Empresa = 0;
  int Ano = 0;
  int Mes = 0;
  TDateTime DataInventario;  // empty: none
  int MotivoInventario = -1;  // -1: no motive combo
  std::vector<TInventarioListaTeste> Inventarios;
  bool ConfereEstrutura = true;
};

class TExportacaoEfdTeste : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::filesystem::path FPasta = escrita::teste::PastaDoProcesso() / "efd_blocos";
  std::vector<std::string> FMensagens;

  void SetUp() override {
    std::filesystem::remove_all(FPasta);
    std::filesystem::create_directories(FPasta);
  }
  void TearDown() override {
    std::error_code e;
    std::filesystem::remove_all(FPasta, e);
  }
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  // The company's export parameters in force from 2010, participants by their code.
  void Parametros(int prEmpresa) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetCODIGO(m->GetChaveServidor(prEmpresa, 0));
    m->SetREFERENCIA(201001);
    m->SetTIPOEXPCODPART(0);
    m->Post();
  }

  // The company's file of the month; empty when none was written.
  std::string ExportaArquivo(const TOpcoesExportacaoEfdTeste& o) {
    TComponent wTela(nullptr);
    auto* wEmp = new TEdit_Codigo_Search_KVT(&wTela);
    wEmp->SetMultiplaSelecao(true);
    wEmp->SetSelecionados({o.Empresa});
    auto* wPasta = new TEdit(&wTela);
    wPasta->SetText(FPasta.string());
    auto* wIni = new TEdit_Date_Padrao_KVT(&wTela);
    wIni->SetData(EncodeDate(o.Ano, o.Mes, 1));
    auto* wFim = new TEdit_Date_Padrao_KVT(&wTela);
    wFim->SetData(EncodeDate(o.Ano, o.Mes, DaysInAMonth(o.Ano, o.Mes)));
    auto* wValidar = new TCheckBox_Padrao_KVT(&wTela);
    wValidar->SetChecked(true);
    auto* wLista = new TInconsistencias_KVT(&wTela);
    TExportacaoSpedDBMGR* wExp = TExportacaoSpedDBMGR::CreateMgr(&wTela);
    wExp->SetCodEmp(wEmp);
    wExp->SetArquivo(wPasta);
    wExp->SetDataIni(wIni);
    wExp->SetDataFim(wFim);
    wExp->SetValidarExportacao(wValidar);
    wExp->SetInconsistencia(wLista);
    if (!o.DataInventario.IsEmpty()) {
      auto* wDataInv = new TEdit_Date_Padrao_KVT(&wTela);
      wDataInv->SetData(o.DataInventario);
      wExp->SetDataInventario(wDataInv);
    }
    if (o.MotivoInventario >= 0) {
      auto* wMotivo = new TComboBox(&wTela);
      for (int i = 1; i <= 6; ++i) wMotivo->Items()->Add(std::to_string(i));
      wMotivo->SetItemIndex(o.MotivoInventario);
      wExp->SetMotivoInventario(wMotivo);
    }
    for (const auto& e : o.Inventarios) {
      auto* d = new TListaDadosInventario;
      d->Data = e.Data;
      d->Referencia = e.Referencia;
      d->Motivo = e.Motivo;
      wExp->GetListaInventario()->AddObject(e.Data, d);
    }
    wExp->Execute();
    FMensagens.clear();
    for (const TItemInconsistencia& i : wLista->Itens()) FMensagens.push_back(i.FTitulo + " | " + i.FMensagem);
    EXPECT_EQ(wExp->GetArquivosGravados().size(), 1u);
    if (wExp->GetArquivosGravados().empty()) return std::string();
    std::stringstream s;
    {
      std::ifstream f(wExp->GetArquivosGravados().front(), std::ios::binary);
      s << f.rdbuf();
    }
    std::filesystem::remove(wExp->GetArquivosGravados().front());
    if (o.ConfereEstrutura) { EXPECT_EQ(teste::ProblemasEstruturaEfd(s.str()), std::vector<std::string>{}) << s.str(); }
    return s.str();
  }
  std::string Exporta(int prEmpresa, int prAno, int prMes, bool prConfereEstrutura = true) {
    TOpcoesExportacaoEfdTeste o;
    o.Empresa = prEmpresa;
    o.Ano = prAno;
    o.Mes = prMes;
    o.ConfereEstrutura = prConfereEstrutura;
    return ExportaArquivo(o);
  }
  // The lines of one block of a file.
  static std::vector<std::string> Bloco(const std::string& prArquivo, char prBloco) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasEfd(prArquivo))
      if (l.size() > 1 && l[1] == prBloco) w.push_back(l);
    return w;
  }
  // How many messages of the last export contain the text.
  int Mensagens(const std::string& prTrecho) const {
    int n = 0;
    for (const auto& m : FMensagens) n += m.find(prTrecho) != std::string::npos;
    return n;
  }
  // The company's export parameters in force from prReferencia, participants by their code, with
  // the columns prAjusta sets (a test's options).
  void ParametrosCom(int prEmpresa, int prReferencia, const std::function<void(TOKA_INT_TSPEDICMSMGR&)>& prAjusta) {
    TComponent wDono(nullptr);
    auto* m = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    m->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    m->Append();
    m->SetCODEMP(prEmpresa);
    m->SetCODIGO(m->GetChaveServidor(prEmpresa, 0));
    m->SetREFERENCIA(prReferencia);
    m->SetTIPOEXPCODPART(0);
    prAjusta(*m);
    m->Post();
  }
  // The books and the links stay whole.
  void Conferir() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
  }
};

}  // namespace escrita
