#include "entries/accounting/uTransferenciaLancamentos.h"

#include <memory>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoTercDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace escrita {

namespace uTransferenciaLancamentos_ {
// Withholding rates the copy procedure reads from the connection.
struct TVariavelContexto {
  const char* Nome;
  const char* Valor;
};
constexpr TVariavelContexto cVariaveis[] = {{"W_PER_PIS", "0.0065"},
                                            {"W_PER_COFINS", "0.03"},
                                            {"W_PER_CSOCIAL", "0.01"},
                                            {"W_PER_IRRET", "0.015"},
                                            {"W_PER_INSSRET", "0.11"}};

int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }

// Links of a service entry to the payroll product: its INSS note, its contributory note and, per
// item, the services of the self-employed worker.
constexpr const char* cVinculoINSS = "TOL_OKA_EMP_TSERINSS";
constexpr const char* cVinculoINSSCont = "TOL_OKA_EMP_TSERINSSCONT";
constexpr const char* cVinculoAutonomo = "TOL_OKA_EMP_TSERAUTOFOLHA";
}  // namespace uTransferenciaLancamentos_

TTransferenciaLancamentos::TTransferenciaLancamentos(TComponent* AOwner)
    : TComponent(AOwner), FTransferenciaMGR(TSQLMGR::CreateMgr(AOwner)) {}

TTransferenciaLancamentos::~TTransferenciaLancamentos() {
  // A manager with an owner is freed by it.
  if (FTransferenciaMGR && !FTransferenciaMGR->Owner()) delete FTransferenciaMGR;
}

std::string TTransferenciaLancamentos::TipoTexto() const {
  switch (FTipoLan) {
    case ttEntrada: return "ENT";
    case ttSaida: return "SAI";
    case ttServico: return "SER";
  }
  return "ENT";
}

std::string TTransferenciaLancamentos::TabelaCabecalho() const {
  switch (FTipoLan) {
    case ttEntrada: return "OKA_EMP_TMOVENT";
    case ttSaida: return "OKA_EMP_TMOVSAI";
    case ttServico: return "OKA_EMP_TMOVSER";
  }
  return "OKA_EMP_TMOVENT";
}

std::string TTransferenciaLancamentos::TabelaItens() const { return TabelaCabecalho() + "ITENS"; }

int TTransferenciaLancamentos::Referencia() const { return DateToRef(FDtInicial); }

void TTransferenciaLancamentos::PreencheLista(const TStrings& prLista) {
  TConexaoBanco& c = FTransferenciaMGR->Conexao();
  const std::string e = std::to_string(FCodEmp);
  const std::string wItens = TabelaItens();
  TEscopoTransacao wTransacao(c);
  c.ExecSQL("DELETE FROM TMP_OKA_EMP_TTRANSF_NF;");
  for (int i = 0; i < prLista.Count(); ++i) {
    const auto* d = dynamic_cast<const TDadosLancamentoTransferencia*>(prLista.Objects(i));
    if (!d) throw Exception("Item " + std::to_string(i + 1) + " da lista de transferência sem dados do lançamento.");
    c.ExecSQL("INSERT INTO TMP_OKA_EMP_TTRANSF_NF(BDCODEMP, BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA) VALUES(" +
              std::to_string(d->CodEmp()) + ", " + std::to_string(d->Chave()) + ", " + std::to_string(d->Ordem()) +
              ", " + std::to_string(d->Tipo()) + ", " + d->VlrContab().ToString('.') + ");");
  }
  // Partial entries: every item of the entry carries the partial value, unless it is listed already.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TTRANSF_NF(BDCODEMP, BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA) "
            "SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, 1, COALESCE((SELECT FIRST 1 P.BDVLRNOTA FROM TMP_OKA_EMP_TTRANSF_NF P "
            "WHERE P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE AND P.BDTIPO = 1 ORDER BY P.BDORDEM), 0) FROM " +
            wItens + " I WHERE I.BDCODEMP = " + e +
            " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF P WHERE P.BDCODEMP = I.BDCODEMP AND P.BDCHAVE = I.BDCHAVE "
            "AND P.BDTIPO = 1) AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = I.BDCODEMP "
            "AND L.BDCHAVE = I.BDCHAVE AND L.BDORDEM = I.BDORDEM);");
  // Whole entries: every item not yet listed, with its accounting value.
  c.ExecSQL("INSERT INTO TMP_OKA_EMP_TTRANSF_NF(BDCODEMP, BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA) "
            "SELECT I.BDCODEMP, I.BDCHAVE, I.BDORDEM, 0, I.BDVLRCONTAB FROM " +
            wItens + " I WHERE I.BDCODEMP = " + e +
            " AND EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = I.BDCODEMP AND L.BDCHAVE = I.BDCHAVE)"
            " AND NOT EXISTS (SELECT 1 FROM TMP_OKA_EMP_TTRANSF_NF L WHERE L.BDCODEMP = I.BDCODEMP "
            "AND L.BDCHAVE = I.BDCHAVE AND L.BDORDEM = I.BDORDEM);");
  wTransacao.Commit();
}

void TTransferenciaLancamentos::ReservaChavesDestino() {
  using namespace uTransferenciaLancamentos_;
  TConexaoBanco& c = FTransferenciaMGR->Conexao();
  const std::string wCab = "TMP_" + TabelaCabecalho() + "_TEMP";
  const std::string s = std::to_string(FSessaoDestino);
  // Per company of the copied headers (and, for services, per payroll-link table and participant)
  // the number of keys the destination needs: one per header, one per payroll link of a copied entry.
  std::string wConsulta = "SELECT '" + wCab + "' AS BDTABLE, S.BDCODEMP, 0 AS BDCODTER, COUNT(*) AS QTD FROM " +
                          wCab + " S WHERE S.BDSESSAO = " + s + " GROUP BY S.BDCODEMP";
  if (FTipoLan == ttServico) {
    for (const char* wVinculo : {cVinculoINSS, cVinculoINSSCont})
      wConsulta += std::string(" UNION ALL SELECT '") + wVinculo + "', S.BDCODEMP, 0, COUNT(*) FROM " + wCab +
                   " S JOIN " + wVinculo +
                   " L ON (L.BDCODEMP = S.BDCODEMP_OLD AND L.BDCHAVEYK = S.BDCHAVE) WHERE S.BDSESSAO = " + s +
                   " GROUP BY S.BDCODEMP";
    wConsulta += std::string(" UNION ALL SELECT '") + cVinculoAutonomo +
                 "', S.BDCODEMP, COALESCE(L.BDCODTERRH, S.BDCODTER, 0), COUNT(*) FROM TMP_" + TabelaItens() +
                 "_TEMP I JOIN " + wCab +
                 " S ON (S.BDSESSAO = I.BDSESSAO AND S.BDCODEMP = I.BDCODEMP AND S.BDCHAVE = I.BDCHAVE) JOIN " +
                 cVinculoAutonomo +
                 " L ON (L.BDCODEMP = S.BDCODEMP_OLD AND L.BDCHAVEYK = I.BDCHAVE AND L.BDORDEMYK = I.BDORDEM) "
                 "WHERE I.BDSESSAO = " + s + " GROUP BY 2, 3";
  }
  const auto wLinhas = c.ConsultaSQL("SELECT * FROM (" + wConsulta + ") ORDER BY 1, 2, 3");
  if (wLinhas.empty()) return;
  std::string wBloco = "EXECUTE BLOCK AS DECLARE K INTEGER; DECLARE C INTEGER; BEGIN DELETE FROM TMP_TCHAVE_TRANSFERENCIA; ";
  TFolhaMetodosClient wFolha(&c);
  std::unique_ptr<TTOL_OKA_EMP_TF100AUTOFOLHAMGR> wAutonomos;
  for (const auto& l : wLinhas) {
    const std::string wTabela = Trim(l[0].AsString());
    const int wEmpresa = Inteiro(l[1]);
    const int wParticipante = Inteiro(l[2]);
    const int wQtd = Inteiro(l[3]);
    if (wQtd <= 0) continue;
    int wUltima = 0;
    if (wTabela == cVinculoINSS) {
      wUltima = wFolha.GetChave_HDWF_EMP_TNOTASFISCAIS(wEmpresa, wQtd);
    } else if (wTabela == cVinculoINSSCont) {
      wUltima = wFolha.GetChave_HDWF_EMP_TNFCONT(wEmpresa, wQtd);
    } else if (wTabela == cVinculoAutonomo) {
      if (!wAutonomos) {
        wAutonomos.reset(TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(nullptr, false));
        wAutonomos->SetConexao(&c);
      }
      wUltima = wAutonomos->GetChaveRH(wEmpresa, wParticipante, wQtd);
    } else {
      switch (FTipoLan) {
        case ttEntrada: wUltima = TLancamentoEntradaMGR::GetChaveLancamento(wEmpresa, 0, wQtd); break;
        case ttSaida: wUltima = TLancamentoSaidaMGR::GetChaveLancamento(wEmpresa, 0, wQtd); break;
        case ttServico: {
          auto wProxy = std::make_unique<TYKMetodosClient>(dmKVTConnection()->GetConexao());
          wUltima = wProxy->GetChave_OKA_EMP_TMOVSER(wEmpresa, 0, wQtd);
          break;
        }
      }
      if (wUltima <= 0) continue;
      // Each copied header takes its own key of the block, in the order of its key in the origin.
      wBloco += " K = " + std::to_string(wUltima - wQtd + 1) + "; FOR SELECT S.BDCHAVE FROM " + wCab +
                " S WHERE S.BDSESSAO = " + s + " AND S.BDCODEMP = " + std::to_string(wEmpresa) +
                " ORDER BY S.BDCHAVE INTO :C DO BEGIN UPDATE " + wCab + " S SET S.BDEDITCHAVE = :K WHERE S.BDSESSAO = " +
                s + " AND S.BDCODEMP = " + std::to_string(wEmpresa) + " AND S.BDCHAVE = :C; K = K + 1; END ";
    }
    if (wUltima <= 0) continue;
    // The payroll blocks are read back by the move: it takes the keys it needs from the top of each.
    wBloco += " INSERT INTO TMP_TCHAVE_TRANSFERENCIA(BDTABLE, BDCODTER, BDULTCHAVE) VALUES('" + wTabela + "', " +
              std::to_string(wParticipante) + ", " + std::to_string(wUltima) + "); ";
  }
  wBloco += "END";
  c.ExecSQL(wBloco);
}

void TTransferenciaLancamentos::TransfereNoServidor() {
  auto wProxy = TDataSnapUtil::CriaMetodosClient<TKVTMetodosClient>(dmKVTConnection()->GetConexao());
  const auto wBlocos = wProxy->TransferirLancamentos(FID_Terminal, FCodEmp, FCodEmpDestino, Referencia(), TipoTexto(),
                                                     WP_CODIGOUSUARIO(), FSessaoOrigem, FSessaoDestino);
  for (const auto& b : wBlocos) TControleChavesTLAN::AddChaves(this, b.Empresa, b.Primeira, b.Qtd);
}

void TTransferenciaLancamentos::Transferir(const TStrings& prLista) {
  using namespace uTransferenciaLancamentos_;
  TConexaoBanco& c = FTransferenciaMGR->Conexao();
  FID_Terminal = WP_ID_TERMINAL();
  FSessaoOrigem = static_cast<int>(c.GenId("GEN_SESSAO_IMPORTACAO", 1));
  FSessaoDestino = static_cast<int>(c.GenId("GEN_SESSAO_IMPORTACAO", 1));
  for (const auto& v : cVariaveis)
    c.ValorSQL(std::string("SELECT RDB$SET_CONTEXT('USER_SESSION', '") + v.Nome + "', '" + v.Valor +
               "') FROM RDB$DATABASE");
  PreencheLista(prLista);
  const std::string wTipo = "'" + TipoTexto() + "'";
  const std::string wEmpresas = std::to_string(FCodEmp) + ", " + std::to_string(FCodEmpDestino);
  const std::string wUsuario = std::to_string(WP_CODIGOUSUARIO());
  c.ExecSQL("EXECUTE PROCEDURE SP_COPIAR_LANCAMENTO(" + std::to_string(FSessaoOrigem) + ", " + wUsuario + ", " +
            wEmpresas + ", " + wTipo + ", 'True')");
  c.ExecSQL("EXECUTE PROCEDURE SP_COPIAR_LANCAMENTO(" + std::to_string(FSessaoDestino) + ", " + wUsuario + ", " +
            wEmpresas + ", " + wTipo + ", 'False')");
  c.ExecSQL("EXECUTE PROCEDURE SP_VALIDAR_TRANSFERENCIA(" + std::to_string(FID_Terminal) + ", " + wEmpresas + ", " +
            std::to_string(Referencia()) + ", " + wTipo + ")");
  ReservaChavesDestino();
  c.ExecSQL("EXECUTE PROCEDURE SP_TRANSFERENCIA_GET_CHAVES_REL(" + std::to_string(FID_Terminal) + ", " + wTipo + ")");
  TransfereNoServidor();
}

}  // namespace escrita
