// Item check of the staged entries of an import session: the nature of operation of each staged
// item line against the states of company and participant, by the rule the check of an entry held
// in memory applies (TLancamentoEntSaiMGR::ConfereNaturezaItem), over one query of the session; a
// header of a locked period gets the lock's message instead and is held in its session with its
// whole document, as one held in memory is held.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/uOKA_BASE_TACOESINCONSDBMGR.h"
#include "core/uClasses_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

void TLancamentoEntradaMGR::ChecaItensSessao(TInconsistencias_KVT* prLista) {
  if (!prLista || GetSessaoImp() <= 0) return;
  // The participant's state is its registry's (its own, else its city's): by the header's code,
  // else by the document the commit links it by (the lowest code of the document); a registered
  // participant whose state is not known (no state, a city the city table does not hold) has none,
  // and his lines are not checked, as for an entry held in memory. A participant the run registers
  // (not stored yet) has the state of its address in the note, the one it is registered with. The
  // registry is read once, whole (its document column has no index).
  std::map<int, int> wUFPorCodigo;
  std::map<std::string, int> wUFPorDocumento;
  std::map<std::string, int> wUFPorSigla;
  bool wRegistroLido = false;
  auto wUFParticipante = [&](const Variant& prCodigo, const Variant& prDocumento, const std::string& prSigla) {
    if (!wRegistroLido) {
      wRegistroLido = true;
      for (const auto& t : Conexao().ConsultaSQL(
               "SELECT T.BDCODTER, T.BDCGCTER, COALESCE(T.BDCODUF, C.BDCODUF) FROM TTERCEIRO T LEFT JOIN TCIDADE C ON "
               "C.BDCODCID = T.BDCODCID ORDER BY T.BDCODTER")) {
        const int wUF = static_cast<int>(t[2].AsInt64Def());
        wUFPorCodigo[t[0].AsInteger()] = wUF;
        if (!t[1].IsNull() && !Trim(t[1].AsString()).empty()) wUFPorDocumento.emplace(Trim(t[1].AsString()), wUF);
      }
      for (const auto& u : Conexao().ConsultaSQL("SELECT BDSIGLAUF, BDCODUF FROM TUF"))
        wUFPorSigla.emplace(UpperCase(Trim(u[0].AsString())), u[1].AsInteger());
    }
    if (!prCodigo.IsNull()) {
      if (auto i = wUFPorCodigo.find(prCodigo.AsInteger()); i != wUFPorCodigo.end()) return i->second;
    } else if (!prDocumento.IsNull()) {
      if (auto i = wUFPorDocumento.find(Trim(prDocumento.AsString())); i != wUFPorDocumento.end()) return i->second;
    }
    const auto i = wUFPorSigla.find(prSigla);
    return i == wUFPorSigla.end() ? 0 : i->second;
  };
  // The company's state: its city's, else the one it is registered in.
  std::map<int, int> wUFEmpresas;
  auto wUFEmpresa = [&](int prEmp) {
    auto i = wUFEmpresas.find(prEmp);
    if (i != wUFEmpresas.end()) return i->second;
    return wUFEmpresas[prEmp] = UFDaEmpresa(Conexao(), prEmp);
  };
  // Each staged header with its staged lines (a header without lines comes once, its line null).
  TTextoSQL q(
      "SELECT H.BDCODEMP, H.BDCHAVE, H.BDDATAENTRADAENT, COALESCE(H.BDMODELO, 0), UPPER(TRIM(H.BDSIGLAUFTER)), "
      "H.BDCHAVENFE, H.BDCODTER, H.BDCNPJ, I.BDORDEM, I.BDCODNAT, COALESCE(I.BDPODECFOP, 0), N.BDCLASSIFICACAO, "
      "H.BDESPECIE, H.BDNUMDOCINI, H.BDNUMDOCFIM, COALESCE(H.BDCODTER, (SELECT FIRST 1 T.BDCODTER FROM TTERCEIRO T "
      "WHERE T.BDCGCTER = H.BDCNPJ ORDER BY T.BDCODTER), 0), COALESCE(H.BDCODSITNF, 0), H.BDCODTIPO, "
      "H.BDDATAEMISSAO, COALESCE(H.BDEMITENTE, 0) "
      "FROM TMP_OKA_EMP_TMOVENT_TEMP H LEFT JOIN TMP_OKA_EMP_TMOVENTITENS_TEMP I ON I.BDSESSAO = H.BDSESSAO AND "
      "I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = H.BDCHAVE LEFT JOIN OKA_BASE_TNATOP N ON N.BDCODNAT = I.BDCODNAT "
      "WHERE H.BDSESSAO = ");
  q << GetSessaoImp() << " ORDER BY H.BDCODEMP, H.BDCHAVE, I.BDORDEM";
  TOKA_BASE_TACOESINCONSMGR* A = GetOKA_BASE_TACOESINCONSMGR();
  const bool wAjusta = A != nullptr && A->RecordCount() > 0 && A->GetENTAJUCFOP();
  int wEmp = -1, wChave = -1, wUFTer = 0;
  bool wBloqueado = false;
  // With the checks of each header (SetChecaCabecalhosSessao), the entry's own checks come after
  // those of its lines, as for an entry held in memory: told when the next header starts.
  struct TPendente {
    std::string Mensagem;
    TCategoriaInconsistencia Categoria;
    std::string Doc;
  };
  std::vector<TPendente> wPendentes;
  TListaPK wPKPendente;
  auto wFechaCabecalho = [&]() {
    for (const TPendente& p : wPendentes)
      prLista->Add_Atencao(p.Mensagem, false, &wPKPendente, p.Categoria, nullptr, p.Doc);
    wPendentes.clear();
  };
  auto wTexto = [](const Variant& v) { return v.IsNull() ? std::string() : v.AsString(); };
  if (FChecaCabecalhosSessao && !FPargerMGR) FPargerMGR = TTPARGERMGR::CreateMgr(this);
  LiberaBloqueadosSessao();
  // The locks are read once for the check, as they stand now.
  TBloqueioLancamento_KVT::TLote wLote(*GetBloqueio());
  for (const auto& l : Conexao().ConsultaSQL(q.Texto())) {
    const int wEmpLinha = l[0].AsInteger(), wChaveLinha = l[1].AsInteger();
    if (wEmpLinha != wEmp || wChaveLinha != wChave) {
      wFechaCabecalho();
      wEmp = wEmpLinha;
      wChave = wChaveLinha;
      // A header of a locked period gets that message, its lines unchecked.
      const TDateTime wEntrada = l[2].IsNull() ? TDateTime() : l[2].AsDateTime();
      wBloqueado = GetBloqueio()->Execute(wEmp, GetProcessoBloqueioLanc(), wEntrada, wEntrada);
      const std::string wSigla = l[4].IsNull() ? std::string() : l[4].AsString();
      wUFTer = wBloqueado ? 0 : wUFParticipante(l[6], l[7], wSigla);
      if (wBloqueado) {
        const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
        prLista->Add_Atencao(MensagemBloqueioPeriodo(wChave), false, &wPK);
        RetemBloqueadoSessao(wEmp, wChave);
      }
      if (FChecaCabecalhosSessao) {
        const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
        const std::string wChaveNFe = l[5].IsNull() ? std::string() : Trim(l[5].AsString());
        const std::string wDoc =
            !FIsSpedFile || wChaveNFe.empty() ? std::string() : "DFE=" + TChaveNFE::SemSinais(wChaveNFe);
        const std::string wAspas = QuotedStr(std::to_string(wChave));
        const std::string wEspecie = Trim(wTexto(l[12]));
        if (wEspecie.empty())
          prLista->Add_Atencao("Lançamento - chave " + wAspas + ": espécie não informado.", false, &wPK, ciNenhum,
                               nullptr, wDoc);
        if (!wBloqueado) {
          ChecaDocumento(prLista, wPK, wDoc, wChave, l[13], l[14], l[15].AsInt64Def(),
                         static_cast<int>(l[3].AsInt64Def()), static_cast<int>(l[16].AsInt64Def()), wTexto(l[5]), l[17],
                         [&] { return EmpresaComConfiguracaoICMSSped(wEmp); });
          const std::string wEntrada = "Lançamento de entrada - chave " + wAspas;
          if (!l[2].IsNull() && !l[18].IsNull() && l[2].AsDateTime().Value < l[18].AsDateTime().Value)
            wPendentes.push_back(
                {wEntrada + ": data da emissão não pode ser maior que a data de entrada!", ciNenhum, wDoc});
          if (TVerificaoNotasCanceladas::IsCancelada(static_cast<int>(l[16].AsInt64Def())) && l[19].AsInt64Def() != 0)
            wPendentes.push_back({wEntrada + ": nota de entrada com situação cancelada/denegada/inutilizada!",
                                  ciPulvo_NotaEntrada_Canc, wDoc});
        }
        if (SameText(wEspecie, "NFCe") && !static_cast<TTPARGERMGR*>(FPargerMGR)->GetImportaNfce())
          wPendentes.push_back({"NFC-e chave " + wTexto(l[5]) +
                                    " é escriturada apenas pelo emitente, não deve ser escriturada pelo destinatário!",
                                ciNaoMostrar, ""});
        wPKPendente = wPK;
      }
    }
    if (wBloqueado) continue;
    const TListaPK wPK{{"BDCODEMP", l[0]}, {"BDCHAVE", l[1]}};
    const std::string wChaveNFe = l[5].IsNull() ? std::string() : Trim(l[5].AsString());
    const std::string wDoc = !FIsSpedFile || wChaveNFe.empty() ? std::string() : "DFE=" + TChaveNFE::SemSinais(wChaveNFe);
    if (l[8].IsNull()) {
      prLista->Add_Atencao("Lançamento de entrada - chave " + QuotedStr(std::to_string(wChave)) +
                               ": lançamento sem nenhuma natureza informada!",
                           false, &wPK, ciNenhum, nullptr, wDoc);
      continue;
    }
    if (wUFTer < 1) continue;
    const std::string wCodNat = l[9].IsNull() ? std::string() : Trim(l[9].AsString());
    const int wOrdem = static_cast<int>(l[8].AsInt64Def());
    const bool wEX = !l[4].IsNull() && l[4].AsString() == "EX";
    std::string wAjustada;
    switch (ConfereNaturezaItem(true, wEX, wUFTer == wUFEmpresa(wEmp), static_cast<int>(l[3].AsInt64Def()), wCodNat,
                                l[10].AsInt64Def() == 1,
                                [&] { return l[11].IsNull() ? std::string() : l[11].AsString(); }, wAjusta,
                                wAjustada)) {
      case TNaturezaItem::Aceita: break;
      case TNaturezaItem::Ajustada:
        AjustaNaturezaSessao("TMP_OKA_EMP_TMOVENTITENS_TEMP", wEmp, wChave, wOrdem, wAjustada);
        break;
      case TNaturezaItem::Invalida:
        prLista->Add_Atencao(MensagemNaturezaInvalida(true, wChave, wOrdem), false, &wPK, ciNenhum, nullptr, wDoc);
    }
  }
  wFechaCabecalho();
}

}  // namespace escrita
