// The application server's cancellation and voiding of a company's exits named by an import run:
// the rows of TMP_OKA_EMP_TCANC_INUT_TEMP (filled by the importer on the same connection) are
// applied to the run's staged exits and to the stored ones (the rows of the exits' own session, an
// installation's side list, with those of the cancellation or voiding session); what names no exit
// is recorded in OKA_INCON_TMOVSAI for the importer's report.

#include <string>
#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace MetodosCancelamento_ {

// The columns the stored exits and their session table both have (BDSESSAO apart), in table order.
std::vector<std::string> ColunasComuns(TConexaoBanco& prCon) {
  std::vector<std::string> r;
  for (const auto& l : prCon.ConsultaSQL(
           "SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = 'OKA_EMP_TMOVSAI' "
           "AND F.RDB$VIEW_CONTEXT IS NULL AND F.RDB$FIELD_NAME <> 'BDSESSAO' AND EXISTS (SELECT 1 FROM "
           "RDB$RELATION_FIELDS S WHERE S.RDB$RELATION_NAME = 'TMP_OKA_EMP_TMOVSAI_TEMP' AND S.RDB$FIELD_NAME = "
           "F.RDB$FIELD_NAME) AND (SELECT X.RDB$COMPUTED_BLR FROM RDB$FIELDS X WHERE X.RDB$FIELD_NAME = "
           "F.RDB$FIELD_SOURCE) IS NULL ORDER BY F.RDB$FIELD_POSITION"))
    r.push_back(l[0].AsString());
  return r;
}

// Stages a copy of the stored exit (company, key) in session prSessao, once, with situation and date.
void StageSaida(TConexaoBanco& prCon, const std::vector<std::string>& prColunas, int prSessao, int prCodEmp,
                int prChave, int prSituacao, const Variant& prDataCanc) {
  TTextoSQL wExiste("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
  wExiste << prSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCHAVE = " << prChave;
  if (prCon.ValorSQL(wExiste.Texto()).AsInt64Def() == 0) {
    TTextoSQL wCols, wOrigem;
    for (const auto& c : prColunas) {
      wCols << ", ";
      wCols.Identificador(c);
      wOrigem << ", ";
      wOrigem.Identificador(c);
    }
    TTextoSQL w("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO");
    w << wCols << ") SELECT " << prSessao << wOrigem << " FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = " << prCodEmp
      << " AND BDCHAVE = " << prChave;
    prCon.ExecSQL(w.Texto());
  }
  TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = ");
  u << prSituacao;
  if (!prDataCanc.IsNull()) {
    u << ", BDDATACANC = ";
    u.Data(prDataCanc.AsDateTime());
  }
  u << " WHERE BDSESSAO = " << prSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCHAVE = " << prChave;
  prCon.ExecSQL(u.Texto());
}

void Inconsistencia(TConexaoBanco& prCon, int prSessao, int prCodEmp, int prCodigo, const std::string& prArquivo,
                    const std::string& prChave) {
  TTextoSQL w("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDCODINCONSISTENCIA, BDNOMEARQUIVO, "
              "BDCHAVENFECANC) VALUES (");
  w << prSessao << ", " << prCodEmp << ", 0, " << prCodigo << ", ";
  w.Literal(prArquivo.substr(0, 255)) << ", ";
  if (prChave.empty()) w << "NULL";
  else w.Literal(prChave.substr(0, 60));
  w << ")";
  prCon.ExecSQL(w.Texto());
}

}  // namespace MetodosCancelamento_

using namespace MetodosCancelamento_;

// Rule: each cancellation row of session prSessaoLanCanc (or of prSessao, a side list) names an
// access key. An exit of the run (session prSessao) of the company with that key takes situation 2
// and the cancellation date; a stored exit of the company with it is staged in session
// prSessaoLanCanc with situation 2 and the date, for the confirmation to cancel it. A key found
// neither way is recorded as 148 with its file and key. Each voiding row of session prSessaoLanInut
// (or of prSessao) names model, series and a range of numbers: the run's exits in it take situation
// 5, the stored ones are staged in session prSessaoLanInut with situation 5; a range that names no
// exit is recorded as 147 with its file. Records go under session prSessao. Only the company's
// exits are ever touched.
void TImportacaoYKClient::CancelarInutilizarLancamentos(int prSessao, int prCodEmp, int prSessaoLanCanc,
                                                        int prSessaoLanInut) {
  TConexaoBanco& c = Conexao();
  const std::vector<std::string> wColunas = ColunasComuns(c);
  if (prSessaoLanCanc > 0) {
    TTextoSQL w("SELECT TRIM(BDCHAVENFE), BDDATACANC, BDNOMEARQUIVO FROM TMP_OKA_EMP_TCANC_INUT_TEMP WHERE (BDSESSAO = ");
    w << prSessaoLanCanc << " OR BDSESSAO = " << prSessao << ") AND TRIM(COALESCE(BDCHAVENFE, '')) NOT IN ('', 'INUT')";
    for (const auto& l : c.ConsultaSQL(w.Texto())) {
      // The row names the key masked; exits hold its digits.
      const std::string wMascara = l[0].AsStringDef();
      const std::string wChave = TiraTodosSinais(wMascara);
      bool wAchou = false;
      if (prSessao > 0) {
        TTextoSQL q("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
        q << prSessao << " AND BDCODEMP = " << prCodEmp << " AND TRIM(BDCHAVENFE) = ";
        q.Literal(wChave);
        if (c.ValorSQL(q.Texto()).AsInt64Def() > 0) {
          wAchou = true;
          TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 2");
          if (!l[1].IsNull()) {
            u << ", BDDATACANC = ";
            u.Data(l[1].AsDateTime());
          }
          u << " WHERE BDSESSAO = " << prSessao << " AND BDCODEMP = " << prCodEmp << " AND TRIM(BDCHAVENFE) = ";
          u.Literal(wChave);
          c.ExecSQL(u.Texto());
        }
      }
      TTextoSQL s("SELECT BDCHAVE FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
      s << prCodEmp << " AND TRIM(BDCHAVENFE) = ";
      s.Literal(wChave);
      for (const auto& k : c.ConsultaSQL(s.Texto())) {
        wAchou = true;
        StageSaida(c, wColunas, prSessaoLanCanc, prCodEmp, k[0].AsInteger(), 2, l[1]);
      }
      if (!wAchou) Inconsistencia(c, prSessao, prCodEmp, 148, l[2].AsStringDef(), wMascara);
    }
  }
  if (prSessaoLanInut > 0) {
    TTextoSQL w("SELECT BDMODELO, TRIM(COALESCE(BDSERIE, '')), BDNUMDOCINI, BDNUMDOCFIM, BDNOMEARQUIVO FROM "
                "TMP_OKA_EMP_TCANC_INUT_TEMP WHERE (BDSESSAO = ");
    w << prSessaoLanInut << " OR BDSESSAO = " << prSessao << ") AND TRIM(BDCHAVENFE) = 'INUT'";
    for (const auto& l : c.ConsultaSQL(w.Texto())) {
      const int wModelo = l[0].IsNull() ? 0 : l[0].AsInteger();
      const std::string wSerie = l[1].AsStringDef();
      const int wIni = l[2].IsNull() ? 0 : l[2].AsInteger();
      const int wFim = l[3].IsNull() ? wIni : l[3].AsInteger();
      // Numbers are stored as text: compared as whole numbers here, a text that is none never matches.
      auto NoIntervalo = [&](const Variant& prNumero) {
        int n = 0;
        return TryStrToInt(Trim(prNumero.AsStringDef()), n) && n >= wIni && n <= wFim;
      };
      bool wAchou = false;
      if (prSessao > 0) {
        TTextoSQL q("SELECT BDCHAVE, BDNUMDOCINI FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = ");
        q << prSessao << " AND BDCODEMP = " << prCodEmp << " AND BDMODELO = " << wModelo
          << " AND TRIM(COALESCE(BDSERIE, '')) = ";
        q.Literal(wSerie);
        for (const auto& k : c.ConsultaSQL(q.Texto())) {
          if (!NoIntervalo(k[1])) continue;
          wAchou = true;
          TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDCODSITNF = 5 WHERE BDSESSAO = ");
          u << prSessao << " AND BDCODEMP = " << prCodEmp << " AND BDCHAVE = " << k[0].AsInteger();
          c.ExecSQL(u.Texto());
        }
      }
      TTextoSQL s("SELECT BDCHAVE, BDNUMDOCINI FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
      s << prCodEmp << " AND BDMODELO = " << wModelo << " AND TRIM(COALESCE(BDSERIE, '')) = ";
      s.Literal(wSerie);
      for (const auto& k : c.ConsultaSQL(s.Texto())) {
        if (!NoIntervalo(k[1])) continue;
        wAchou = true;
        StageSaida(c, wColunas, prSessaoLanInut, prCodEmp, k[0].AsInteger(), 5, Variant());
      }
      if (!wAchou) Inconsistencia(c, prSessao, prCodEmp, 147, l[4].AsStringDef(), "");
    }
  }
}

// ---- participants -----------------------------------------------------------------------------

void TKVTMetodosClient::pVincularParticipante(int prTerminal, int prVinculoPart) {
  TConexaoBanco& c = Conexao();
  if (prTerminal <= 0 || !c.ExisteTabela("TMP_TTERCEIRO_TEMP")) return;
  // A registration compared by its digits; none (or "ISENTO") is "ISENTO".
  auto IE = [](const Variant& v) {
    const std::string d = SoNumeros(v.AsStringDef());
    return d.empty() ? std::string("ISENTO") : d;
  };
  TTextoSQL w("SELECT BDCODTER, BDCGCTER, BDIETER FROM TMP_TTERCEIRO_TEMP WHERE BDSESSAO = ");
  w << prTerminal << " AND BDEDITCHAVE IS NULL";
  for (const auto& l : c.ConsultaSQL(w.Texto())) {
    const std::string wDoc = SoNumeros(l[1].AsStringDef());
    if (wDoc.empty()) continue;
    // The registered participants of the same digits, whatever their punctuation.
    TTextoSQL q("SELECT T.BDCODTER, T.BDIETER FROM TTERCEIRO T WHERE (SELECT N.BDNUMERO FROM "
                "SP_RETORNA_NUMEROS(T.BDCGCTER) N) = ");
    q.Literal(wDoc) << " ORDER BY T.BDCODTER";
    int wAchado = 0;
    for (const auto& r : c.ConsultaSQL(q.Texto())) {
      if (prVinculoPart == 0 && IE(r[1]) != IE(l[2])) continue;
      wAchado = r[0].AsInteger();
      break;
    }
    if (wAchado <= 0) continue;
    TTextoSQL u("UPDATE TMP_TTERCEIRO_TEMP SET BDEDITCHAVE = ");
    u << wAchado << " WHERE BDSESSAO = " << prTerminal << " AND BDCODTER = " << l[0].AsInteger();
    c.ExecSQL(u.Texto());
  }
}

}  // namespace escrita
