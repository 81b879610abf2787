#include "entries/reaccounting/uReservaPeriodoRecontabilizacao.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

namespace uReservaPeriodoRecontab_ {

std::unique_ptr<TConexaoBanco> ConexaoPropria(TConexaoBanco& prConexao) {
  auto w = std::make_unique<TConexaoBanco>();
  w->Conecta(prConexao.Banco());
  w->SetEsperaBloqueio(prConexao.GetEsperaBloqueio());
  return w;
}

}  // namespace uReservaPeriodoRecontab_

TReservaPeriodoRecontabilizacao::TReservaPeriodoRecontabilizacao(TConexaoBanco& prConexao, int prEmpresa,
                                                                 const std::vector<std::string>& prTipos,
                                                                 TDateTime prDataIni, TDateTime prDataFim)
    : FEmpresa(prEmpresa) {
  using namespace uReservaPeriodoRecontab_;
  if (prTipos.empty()) return;
  try {
    FTrava = ConexaoPropria(prConexao);
    FAnuncio = ConexaoPropria(prConexao);
    // First the hold (another run of the company's kind makes this wait, then refuses), then the
    // period: a commit of entries that took the period row before is waited for, one after sees it.
    FTrava->StartTransaction();
    for (const std::string& t : prTipos) {
      TTextoSQL w("execute procedure SP_RECONTAB_RESERVA(");
      w << prEmpresa << ", ";
      w.Literal(t) << ")";
      FTrava->ExecSQL(w.Texto());
    }
    for (const std::string& t : prTipos) {
      TTextoSQL w("execute procedure SP_RECONTAB_ANUNCIA(");
      w << prEmpresa << ", ";
      w.Literal(t) << ", ";
      w.Data(prDataIni) << ", ";
      w.Data(prDataFim) << ")";
      FAnuncio->ExecSQL(w.Texto());
      FAnunciados.push_back(t);
    }
  } catch (...) {
    Libera();
    throw;
  }
}

TReservaPeriodoRecontabilizacao::~TReservaPeriodoRecontabilizacao() { Libera(); }

namespace uReservaPeriodoRecontab_ {

// The session variable that tells the writes of a connection that it holds the kind prTipo of
// company prEmpresa (value 'DONO'; null: it does not).
void MarcaDono(TConexaoBanco& prConexao, int prEmpresa, const std::string& prTipo, bool prDono) {
  TTextoSQL w("select rdb$set_context('USER_SESSION', ");
  w.Literal("ESCRITA_RECONTAB_" + prTipo + "_" + std::to_string(prEmpresa)) << ", ";
  if (prDono)
    w.Literal("DONO");
  else
    w << "null";
  w << ") from rdb$database";
  prConexao.ValorSQL(w.Texto());
}

}  // namespace uReservaPeriodoRecontab_

void TReservaPeriodoRecontabilizacao::DispensaConexao(TConexaoBanco& prConexao) {
  for (const std::string& t : FAnunciados) uReservaPeriodoRecontab_::MarcaDono(prConexao, FEmpresa, t, true);
  FDispensada = &prConexao;
}

void TReservaPeriodoRecontabilizacao::Libera() {
  if (FDispensada) {
    for (const std::string& t : FAnunciados) {
      try {
        uReservaPeriodoRecontab_::MarcaDono(*FDispensada, FEmpresa, t, false);
      } catch (...) {
      }
    }
    FDispensada = nullptr;
  }
  // The hold first: a save whose commit waits for it goes through (and it may keep the period row
  // meanwhile, which the clearing below then waits for); then the period is cleared.
  if (FTrava) {
    try {
      FTrava->Rollback();
    } catch (...) {
    }
    try {
      FTrava->Desconecta();
    } catch (...) {
    }
    FTrava.reset();
  }
  if (FAnuncio) {
    for (const std::string& t : FAnunciados) {
      try {
        TTextoSQL w("execute procedure SP_RECONTAB_ANUNCIA(");
        w << FEmpresa << ", ";
        w.Literal(t) << ", null, null)";
        FAnuncio->ExecSQL(w.Texto());
      } catch (...) {
        // A period left announced only makes a save of it take the free hold on its way.
      }
    }
    FAnunciados.clear();
    try {
      FAnuncio->Desconecta();
    } catch (...) {
    }
    FAnuncio.reset();
  }
}

}  // namespace escrita
