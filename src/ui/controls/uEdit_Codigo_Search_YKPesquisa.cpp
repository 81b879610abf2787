// The search by type of the code-search edit: the common path and the standard lookup.

#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "ui/controls/uEdit_Codigo_Search_YK.h"

namespace escrita {

namespace uEdit_Codigo_Search_YKPesquisa_ {

// The caption of an empty multi-selecting edit ("" : the kind has none).
const char* LegendaTodos(TTypeCodeYK prTipo) {
  switch (prTipo) {
    case tcGrafica: return "Todas gráficas";
    case tcProdPauta: return "Todos produtos pauta";
    case tcDIFB_TIPI: return "Todos códigos DIFB´_TIPI";
    case tcObservacao: return "Todas observações";
    case tcReducaoBCIcms: return "Todas redução BC ICMS";
    case tcClasseVencimento: return "Todas classe vencimento";
    case tcConfIPI: return "Todas configurações IPI";
    case tcConfIRLP: return "Todas configurações IRLP";
    case tcCST: case tcCSTLan: return "Todos os códigos da situação tributária";
    case tcCFPS: case tcCFPSLan: return "Todos os códigos fiscais de prestação de serviços";
    case tcTabCodAjuste: return "Todos os códigos de ajuste";
    case tcTipoOPDemDoc: return "Todos os indicadores de operação";
    case tcCadTipoDemDoc: return "Todos tipos de documentos";
    case tcUFGiaImplementada: return "Todos os estados (implementados legislação ICMS)";
    case tcEmpImobiliarios: return "Todos os empreendimentos";
    default: return "";
  }
}

}  // namespace uEdit_Codigo_Search_YKPesquisa_

using namespace uEdit_Codigo_Search_YKPesquisa_;

void TEdit_Codigo_Search_YK::MostraDescricao(const std::string& prDescricao, const std::string& prAdicional) {
  if (Panel()) Panel()->SetCaption(prDescricao);
  if (PanelAdicional()) PanelAdicional()->SetCaption(prAdicional);
}

void TEdit_Codigo_Search_YK::Search() {
  TEdit_Codigo_Search_Padrao_YK::Search();
  if ((TeclouEsc() || TeclouShiftTab() || TeclouSetaParaCima()) && EstaNoSearch() != ltSearchDaoFactory) return;

  MostraDescricao("", "");
  if (AceitaMultiSelecao() && Panel()) Panel()->SetCaption(LegendaTodos(TipoCodigoYK()));

  const std::string wTexto = Trim(Text());
  const TPesquisaCodigoYK* wTipo = PesquisaDoTipo(TipoCodigoYK());
  if ((wTexto.empty() || wTexto == "0") && !(wTipo && wTipo->PesquisaVazio)) return;

  bool wInconsistencia = GetInconsistente();
  if (FOnBeforeSearch) {
    FOnBeforeSearch(this, wInconsistencia);
    SetInconsistente(wInconsistencia);
  }

  wTipo = PesquisaDoTipo(TipoCodigoYK());  // again: a handler may have described kinds
  if (wTipo && wTipo->TemPesquisa()) {
    // A copy: a handler may describe kinds again while the lookup runs.
    const TPesquisaCodigoYK wCopia = *wTipo;
    PesquisaPadrao(wCopia);
    SetTextoPesquisado(wTexto);
  }

  if (FOnAfterSearch) {
    wInconsistencia = GetInconsistente();
    FOnAfterSearch(this, wInconsistencia);
    SetInconsistente(wInconsistencia);
  }
}

TDAOFactory* TEdit_Codigo_Search_YK::ObjetoDaPesquisa(const TPesquisaCodigoYK& prTipo) {
  if (DaoFactoryAtual() && !prTipo.NovoObjetoPorPesquisa && FTipoDoObjeto == TipoCodigoYK()) return DaoFactoryAtual();
  TDAOFactory* w = nullptr;
  switch (prTipo.Objeto) {
    case opQ:
      w = TDAOFactory::Create(this, prTipo.Modulo, prTipo.DataSet.empty() ? "tb" + prTipo.Tabela : prTipo.DataSet,
                              prTipo.Tabela, 0, tpTable, "");
      break;
    case opM:
      if (prTipo.CriaGerente) w = prTipo.CriaGerente(this);
      break;
    default:
      break;
  }
  if (!w) w = TSQLMGR::CreateMgr(this);
  // The object it replaces stays owned by the edit.
  SetDaoFactory(w);
  FTipoDoObjeto = TipoCodigoYK();
  return w;
}

void TEdit_Codigo_Search_YK::PesquisaPadrao(const TPesquisaCodigoYK& prTipo) {
  TDAOFactory* wDao = ObjetoDaPesquisa(prTipo);
  const Variant wValor = Valor();
  bool wAchou = false;
  if (!wValor.IsNull() || prTipo.PesquisaVazio) {
    const int wCodigo = wValor.IsNull() ? 0 : wValor.AsInteger();
    if (prTipo.Seleciona) {
      // The manager's own selection of the code.
      prTipo.Seleciona(*this, *wDao, wCodigo);
    } else {
      // Program text from the kinds table; the typed code goes in as a number only.
      std::string wTexto;
      if (prTipo.Consulta) {
        wTexto = prTipo.Consulta(*this, wCodigo).Texto();
      } else {
        TTextoSQL wChave(" = ");
        wChave << static_cast<int64_t>(wCodigo);
        const std::string wCampos = Trim(prTipo.Campos).empty() ? std::string("*") : prTipo.Campos;
        wTexto = "select " + wCampos + " from " + prTipo.Tabela + " where " + prTipo.CampoChave + wChave.Texto();
        if (!prTipo.CondicoesExtras.empty()) wTexto += " " + prTipo.CondicoesExtras;
      }
      if (prTipo.Masters) wTexto += GetSQLEditsMaster(tsNenhum).Texto();
      if (prTipo.ChavesMultiSelecao && !FWhereSqlMultiSelecaoChaves.Vazio()) wTexto += " " + FWhereSqlMultiSelecaoChaves.Texto();
      wDao->CommandText(wTexto);
    }
    wAchou = !wDao->IsEmpty();
  } else {
    // A text that is not a code finds nothing: the rows of an earlier search are dropped.
    wDao->Close();
    wDao->EmptyDataSetDao();
  }
  if (prTipo.Julga) {
    prTipo.Julga(*this, *wDao, wAchou);
    return;
  }
  auto wCampo = [wDao, wAchou](const std::string& prCampo) {
    if (!wAchou || prCampo.empty()) return std::string();
    TField* f = wDao->FindField(prCampo);
    return f ? f->AsString() : std::string();
  };
  MostraDescricao(wAchou && prTipo.Descreve ? prTipo.Descreve(*wDao) : wCampo(prTipo.CampoDescricao),
                  wCampo(prTipo.CampoDescricaoAdicional));
  if (!wAchou && (prTipo.Sempre || !AceitaNaoCadastrado()) && !prTipo.Mensagem.empty()) {
    pInconsistencia(prTipo.Mensagem);
  } else if (wAchou && prTipo.TituloDeGrupo && !AceitaNaoCadastrado() && TDAOFactory::CampoInteiro(wDao, "BDTIPO") == 0) {
    pInconsistencia("O quadro é título de grupo, informe um análitico!");
  }
}

}  // namespace escrita
