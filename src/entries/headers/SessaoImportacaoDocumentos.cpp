#include "entries/headers/SessaoImportacaoDocumentos.h"

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {
namespace sessao_documentos {

std::string EstruturaDescendente(const std::string& prSQL, const std::string& prFisica, const std::string& prSessao) {
  const std::string wMaiusc = UpperCase(prSQL), wDe = "FROM " + UpperCase(prFisica);
  const size_t p = wMaiusc.find(wDe);
  const size_t wFim = p == std::string::npos ? p : p + wDe.size();
  const bool wPalavra = wFim != std::string::npos && (wFim == wMaiusc.size() || wMaiusc[wFim] == ' ');
  if (!wPalavra || wMaiusc.find('*') == std::string::npos || wMaiusc.find('*') > p)
    return "select first 0 * from " + prSessao;
  // Without an alias of its own the session table takes the table's name, so that the columns the
  // query qualifies by it still resolve.
  const size_t wProx = wMaiusc.find_first_not_of(' ', wFim);
  const std::string wPalavraSeguinte =
      wProx == std::string::npos ? std::string() : wMaiusc.substr(wProx, wMaiusc.find(' ', wProx) - wProx);
  static const char* const cClausulas[] = {"",     "WHERE", "ORDER", "GROUP", "JOIN",
                                           "LEFT", "INNER", "ROWS",  "PLAN",  "UNION"};
  bool wSemApelido = false;
  for (const char* c : cClausulas) wSemApelido = wSemApelido || wPalavraSeguinte == c;
  return prSQL.substr(0, p) + "from " + prSessao + (wSemApelido ? " " + prFisica : std::string()) + prSQL.substr(wFim);
}

std::set<std::string> TabelasCopiadas(TDAOFactory* prDAO, const std::string& prTipoDoc) {
  std::set<std::string> wCopiadas;
  TTextoSQL q("SELECT TRIM(R.BDTABELA) FROM TCOMMIT_IMP_SAIDA_TABELAS R WHERE R.BDTIPODOC = ");
  q.Literal(prTipoDoc) << " AND COALESCE(R.BDCOPIA, 1) = 1 AND COALESCE(TRIM(R.BDTABELASESSAO), '') <> ''";
  for (const auto& l : prDAO->Conexao().ConsultaSQL(q.Texto())) wCopiadas.insert(UpperCase(Trim(l[0].AsString())));
  return wCopiadas;
}

void ColocaNaSessao(TDAOFactory* prFilho, const std::set<std::string>& prCopiadas, int prSessao) {
  if (!prFilho || !prCopiadas.count(UpperCase(prFilho->GetTableNamePhysicist()))) return;
  const std::string wEstrutura = prFilho->GetCommandText();
  prFilho->SetHugeFileForTpIntegracao(true);
  prFilho->SetSessaoImp(prSessao);
  if (!wEstrutura.empty())
    prFilho->CommandText(EstruturaDescendente(wEstrutura, prFilho->GetTableNamePhysicist(), prFilho->GetTableName()));
  for (TDAOFactory* f : prFilho->GetAggregates()) ColocaNaSessao(f, prCopiadas, prSessao);
}

void ColocaDescendentesNaSessao(TDAOFactory* prRaiz, const std::string& prTipoDoc, int prSessao) {
  const std::set<std::string> wCopiadas = TabelasCopiadas(prRaiz, prTipoDoc);
  for (TDAOFactory* f : prRaiz->GetAggregates()) ColocaNaSessao(f, wCopiadas, prSessao);
}

std::vector<TDAOFactory*> DescendentesNaSessao(TDAOFactory* prPai) {
  std::vector<TDAOFactory*> wLista;
  std::function<void(TDAOFactory*)> wDesce = [&](TDAOFactory* p) {
    for (TDAOFactory* f : p->GetAggregates())
      if (f && f->GetHugeFileForTpIntegracao()) {
        wDesce(f);
        wLista.push_back(f);
      }
  };
  wDesce(prPai);
  return wLista;
}

void ChaveiaSessao(TDAOFactory* prDAO, int prSessao, const char* prTabelaSessao, const char* prProcedimento,
                   const std::string& prDescricao, const std::function<int(int, int)>& prReserva,
                   const std::function<void(int, int)>& prAntes) {
  if (prSessao <= 0) return;
  TConexaoBanco& c = prDAO->Conexao();
  TTextoSQL w("SELECT BDCODEMP, SUM(IIF(BDEDITCHAVE IS NULL, 1, 0)) FROM ");
  w.Identificador(prTabelaSessao) << " WHERE BDSESSAO = " << prSessao << " GROUP BY BDCODEMP";
  for (const auto& l : c.ConsultaSQL(w.Texto())) {
    const int wEmp = l[0].AsInteger(), wQtd = static_cast<int>(l[1].AsInt64Def());
    int wPrimeira = 0;
    if (wQtd > 0) {
      wPrimeira = prReserva(wEmp, wQtd) - wQtd + 1;
      if (wPrimeira <= 0)
        throw Exception("O servidor não reservou chaves para os " + prDescricao + " da empresa " + std::to_string(wEmp) +
                        ".");
    }
    if (prAntes) prAntes(wEmp, wPrimeira);
    TTextoSQL e("EXECUTE PROCEDURE ");
    e.Identificador(prProcedimento) << "(" << prSessao << ", " << wEmp << ", " << wPrimeira << ")";
    c.ExecSQL(e.Texto());
  }
}

std::vector<std::pair<int, int>> ChavesFinaisSessao(TDAOFactory* prDAO, const char* prTabelaSessao, int prSessao,
                                                    int prEmp, int prPrimeira, std::set<int>* prInconsistentes) {
  TTextoSQL w("SELECT BDCHAVE, BDEDITCHAVE, BDINCONSISTENTE FROM ");
  w.Identificador(prTabelaSessao) << " WHERE BDSESSAO = " << prSessao << " AND BDCODEMP = " << prEmp
                                  << " ORDER BY BDCHAVE";
  std::vector<std::pair<int, int>> r;
  int wProxima = prPrimeira;
  for (const auto& l : prDAO->Conexao().ConsultaSQL(w.Texto())) {
    r.emplace_back(l[0].AsInteger(), l[1].IsNull() ? wProxima++ : l[1].AsInteger());
    if (prInconsistentes && !l[2].IsNull() && l[2].AsInt64Def() > 0) prInconsistentes->insert(l[0].AsInteger());
  }
  return r;
}

TEmpresasSessao EmpresasSessao(TConexaoBanco& prCon, const char* prTabelaSessao, int prSessao) {
  TEmpresasSessao r;
  TTextoSQL p("SELECT FIRST 1 BDCODEMP FROM ");
  p.Identificador(prTabelaSessao) << " WHERE BDSESSAO = " << prSessao << " ORDER BY BDSESSAO, BDCODEMP";
  const Variant wPrimeira = prCon.ValorSQL(p.Texto());
  if (wPrimeira.IsNull()) return r;
  r.Primeira = wPrimeira.AsInteger();
  // From the code after the first company's, as a value: the engine bounds no index range by a
  // subquery, and reads a "greater than" on the key's second column as "from" that code on, through
  // every header of the first company.
  TTextoSQL o("SELECT FIRST 1 1 FROM ");
  o.Identificador(prTabelaSessao) << " WHERE BDSESSAO = " << prSessao << " AND BDCODEMP >= " << (*r.Primeira + 1)
                                  << " ORDER BY BDSESSAO, BDCODEMP";
  r.Outra = !prCon.ValorSQL(o.Texto()).IsNull();
  return r;
}

void VinculaParticipantesSessao(const char* prCabecalhoSessao, int prSessao, std::vector<std::string>& prScript,
                                bool prSoRetidos) {
  // By document and, for a foreign participant, by name, in one pass over the staged headers.
  TTextoSQL d("EXECUTE PROCEDURE SP_VINCULA_DOCUMENTO_SESSAO(");
  d.Literal(prCabecalhoSessao) << ", 'BDCODTER', 'BDCNPJ', " << prSessao << ", 1";
  if (prSoRetidos) d << ", 1";
  d << ")";
  prScript.push_back(d.Texto());
}

void ContabilizaSessao(TDAOFactory* prDAO, int prSessao, const char* prTipo, std::vector<std::string>& prScript) {
  TContabilidadeMetodosClient wContab(dmKVTConnection()->GetConexao());
  auto wReserva = wContab.ReservaLivrosSessao(prSessao);
  for (const auto& b : wReserva.Blocos) TControleChavesTLAN::AddChaves(prDAO, b.Empresa, b.Primeira, b.Qtd);
  for (std::string& r : wReserva.Script) prScript.push_back(std::move(r));
  TTextoSQL w("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(");
  w << prSessao << ", 0, " << WP_CODIGOUSUARIO() << ", 0, ";
  w.Literal(prTipo) << ")";
  prScript.push_back(w.Texto());
}

std::vector<std::string> GravaUmAUm(TDAOFactory* prDAO, const char* prCabecalhoSessao, const std::string& prDocumento,
                                    const std::function<bool()>& prGrava) {
  std::vector<std::string> wRecusados;
  const std::string S = std::to_string(prDAO->GetSessaoImp());
  TConexaoBanco& C = prDAO->Conexao();
  TTextoSQL q("SELECT BDCODEMP, BDCHAVE, BDNUMDOCINI, TRIM(BDSERIE) FROM ");
  q.Identificador(prCabecalhoSessao) << " WHERE BDSESSAO = " << prDAO->GetSessaoImp()
                                     << " AND COALESCE(BDINCONSISTENTE, 0) = 0 ORDER BY 1, 2";
  const auto wDocumentos = C.ConsultaSQL(q.Texto());
  // The mark of the documents set aside while another is written (no check gives it).
  const std::string cAparte = "-7";
  const std::string wTabela = TTextoSQL().Identificador(prCabecalhoSessao).Texto();
  const bool wMantinha = prDAO->GetMantemInconsistentesNaSessao();
  prDAO->SetMantemInconsistentesNaSessao(true);
  try {
    for (const auto& d : wDocumentos) {
      const std::string wDoc = "BDCODEMP = " + std::to_string(d[0].AsInt64Def()) + " AND BDCHAVE = " +
                               std::to_string(d[1].AsInt64Def());
      C.ExecSQL("UPDATE " + wTabela + " SET BDINCONSISTENTE = " + cAparte + " WHERE BDSESSAO = " + S +
                " AND COALESCE(BDINCONSISTENTE, 0) = 0 AND NOT (" + wDoc + ")");
      const bool wGravou = prGrava();
      C.ExecSQL("UPDATE " + wTabela + " SET BDINCONSISTENTE = 0 WHERE BDSESSAO = " + S + " AND BDINCONSISTENTE = " +
                cAparte);
      if (wGravou) continue;
      std::string w = prDocumento + " número " + d[2].AsStringDef();
      if (!d[3].IsNull() && !d[3].AsString().empty()) w += ", série " + d[3].AsString();
      std::string wMotivo;
      for (char c : prDAO->GetErroGravacao()) wMotivo += c == '\n' || c == '\r' ? ' ' : c;
      wRecusados.push_back(w + " não foi importado: o banco de dados recusou a gravação (" + Trim(wMotivo) + ").");
    }
  } catch (...) {
    prDAO->SetMantemInconsistentesNaSessao(wMantinha);
    throw;
  }
  prDAO->SetMantemInconsistentesNaSessao(wMantinha);
  return wRecusados;
}

}  // namespace sessao_documentos
}  // namespace escrita
