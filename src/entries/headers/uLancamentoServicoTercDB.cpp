/*
 * Creates the managers for the payroll services and for their links to entries, and reserves
 * blocks of service keys by combining a generator with the highest key already stored.
 */
#include "entries/headers/uLancamentoServicoTercDB.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

folha::TLancamentoServico* folha::TLancamentoServico::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  return CriaMgrTabela<TLancamentoServico>(prOwner, LigacaoTabela("HDW_BASE_TSERVTERC", prCad, prIntegracao));
}

TTOL_OKA_EMP_TF100AUTOFOLHAMGR* TTOL_OKA_EMP_TF100AUTOFOLHAMGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                          bool prIntegracao) {
  return CriaMgrTabela<TTOL_OKA_EMP_TF100AUTOFOLHAMGR>(
      prOwner, LigacaoTabela("TOL_OKA_EMP_TF100AUTOFOLHA", prCad, prIntegracao));
}

int TTOL_OKA_EMP_TF100AUTOFOLHAMGR::GetChaveRH(int prEmpresa, int prCodTer, int prQtd) {
  if (prQtd < 1) prQtd = 1;
  TConexaoBanco& wCon = Conexao();
  int64_t wUltima = wCon.GenId("GEN_CHAVE_HDW_BASE_TSERVTERC", prQtd);
  // Services the payroll product numbered itself stay below the block.
  TTextoSQL w("select max(BDCODSERV) from HDW_BASE_TSERVTERC where BDCODEMP = ");
  w << prEmpresa << " and BDCODTER = " << prCodTer;
  const int64_t wMaior = wCon.ValorSQL(w.Texto()).AsInt64Def();
  // The reserved block starts at wUltima - prQtd + 1. With wUltima 13, prQtd 3 and wMaior 15, 15 >
  // 10, so the generator advances by 5 to 18 and the block becomes 16 to 18, clear of the stored
  // keys.
  if (wMaior > wUltima - prQtd) wUltima = wCon.GenId("GEN_CHAVE_HDW_BASE_TSERVTERC", wMaior - (wUltima - prQtd));
  return static_cast<int>(wUltima);
}

}  // namespace escrita
