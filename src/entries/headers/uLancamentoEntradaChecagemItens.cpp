// Item check of the staged entries of an import session: the nature of operation of each staged
// item line against the states of company and participant, by the rule the check of an entry held
// in memory applies (TLancamentoEntSaiMGR::ConfereNaturezaItem), over one query of the session; a
// header of a locked period gets the lock's message instead, as one held in memory does.

#include <cstdint>
#include <string>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TLancamentoEntradaMGR::ChecaItensSessao(TInconsistencias_KVT* prLista) {
  if (!prLista || GetSessaoImp() <= 0) return;
  // Each staged header with its staged lines (a header without lines comes once, its line null).
  // The participant's state is its registry's (its own, else its city's): by the header's code,
  // else by the document the commit links it by; a participant the run registers (not stored yet)
  // has the state of its address in the note, the one it is registered with. The company's state
  // is its city's, else the one it is registered in.
  TTextoSQL q(
      "SELECT H.BDCODEMP, H.BDCHAVE, H.BDDATAENTRADAENT, COALESCE(H.BDMODELO, 0), UPPER(TRIM(H.BDSIGLAUFTER)), "
      "H.BDCHAVENFE, COALESCE((SELECT FIRST 1 COALESCE(T.BDCODUF, C.BDCODUF) FROM TTERCEIRO T LEFT JOIN TCIDADE C ON "
      "C.BDCODCID = T.BDCODCID WHERE T.BDCODTER = H.BDCODTER), (SELECT FIRST 1 COALESCE(T.BDCODUF, C.BDCODUF) FROM "
      "TTERCEIRO T LEFT JOIN TCIDADE C ON C.BDCODCID = T.BDCODCID WHERE H.BDCODTER IS NULL AND T.BDCGCTER = H.BDCNPJ "
      "ORDER BY T.BDCODTER), (SELECT FIRST 1 U.BDCODUF FROM TUF U WHERE U.BDSIGLAUF = UPPER(TRIM(H.BDSIGLAUFTER))), 0), "
      "(SELECT COALESCE(C.BDCODUF, E.BDCODUF) FROM TEMPRESAS E LEFT JOIN TCIDADE C ON C.BDCODCID = E.BDCODCID WHERE "
      "E.BDCODEMP = H.BDCODEMP), I.BDORDEM, I.BDCODNAT, COALESCE(I.BDPODECFOP, 0), N.BDCLASSIFICACAO "
      "FROM TMP_OKA_EMP_TMOVENT_TEMP H LEFT JOIN TMP_OKA_EMP_TMOVENTITENS_TEMP I ON I.BDSESSAO = H.BDSESSAO AND "
      "I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = I.BDCODNAT "
      "WHERE H.BDSESSAO = ");
  q << GetSessaoImp() << " ORDER BY H.BDCODEMP, H.BDCHAVE, I.BDORDEM";
  TOKA_BASE_TACOESINCONSMGR* A = GetOKA_BASE_TACOESINCONSMGR();
  const bool wAjusta = A != nullptr && A->RecordCount() > 0 && A->GetENTAJUCFOP();
  int wEmp = -1, wChave = -1;
  bool wBloqueado = false;
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wEmpLinha = l[0].AsInteger(), wChaveLinha = l[1].AsInteger();
    if (wEmpLinha != wEmp || wChaveLinha != wChave) {
      wEmp = wEmpLinha;
      wChave = wChaveLinha;
      // A header of a locked period gets that message, its lines unchecked.
      const TDateTime wEntrada = l[2].IsNull() ? TDateTime() : l[2].AsDateTime();
      wBloqueado = GetBloqueio()->Execute(wEmp, GetProcessoBloqueioLanc(), wEntrada, wEntrada);
      if (wBloqueado) {
        const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
        prLista->Add_Atencao(GetDescricaoTreeViewImportacao() + " - chave " + QuotedStr(std::to_string(wChave)) + ": " +
                                 WP_NOMEUSUARIO() +
                                 ", você não tem permissão para gerar ou excluir nesse período, verifique os bloqueios "
                                 "de lançamentos e encerramentos de exercício.",
                             false, &wPK);
      }
    }
    if (wBloqueado) continue;
    const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
    const std::string wChaveNFe = l[5].IsNull() ? std::string() : Trim(l[5].AsString());
    const std::string wDoc = !FIsSpedFile || wChaveNFe.empty() ? std::string() : "DFE=" + SoNumeros(wChaveNFe);
    if (l[8].IsNull()) {
      prLista->Add_Atencao("Lançamento de entrada - chave " + QuotedStr(std::to_string(wChave)) +
                               ": lançamento sem nenhuma natureza informada!",
                           false, &wPK, ciNenhum, nullptr, wDoc);
      continue;
    }
    const int wUFTer = static_cast<int>(l[6].AsInt64Def());
    if (wUFTer < 1) continue;
    const std::string wCodNat = l[9].IsNull() ? std::string() : Trim(l[9].AsString());
    const int wOrdem = static_cast<int>(l[8].AsInt64Def());
    const bool wEX = !l[4].IsNull() && l[4].AsString() == "EX";
    std::string wAjustada;
    switch (ConfereNaturezaItem(true, wEX, wUFTer == l[7].AsInt64Def(), static_cast<int>(l[3].AsInt64Def()), wCodNat,
                                l[10].AsInt64Def() == 1,
                                [&] { return l[11].IsNull() ? std::string() : l[11].AsString(); }, wAjusta,
                                wAjustada)) {
      case TNaturezaItem::Aceita: break;
      case TNaturezaItem::Ajustada: {
        int64_t wNova = 0;
        if (!TryStrToInt64(wAjustada, wNova)) break;
        TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP SET BDCODNAT = ");
        u << wNova << " WHERE BDSESSAO = " << GetSessaoImp() << " AND BDCODEMP = " << wEmp << " AND BDCHAVE = " << wChave
          << " AND BDORDEM = " << wOrdem;
        Conexao().ExecSQL(u.Texto());
        break;
      }
      case TNaturezaItem::Invalida:
        prLista->Add_Atencao(MensagemNaturezaInvalida(true, wChave, wOrdem), false, &wPK, ciNenhum, nullptr, wDoc);
    }
  }
}

}  // namespace escrita
