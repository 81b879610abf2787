/*
 * Builds the month's added value per city for register 1400 out of the invoices and stores it, and
 * opens the managers of its configuration and of the state item codes. LancarApartirNotas walks
 * the configuration rows in order, picks one query per type, gathers the results in a vector and
 * turns them into one script, a delete followed by inserts. The three query builders share one
 * contract: their columns come out as company, city, product and value, because the caller reads
 * them by position. The table is not touched until that script runs at the end.
 */
#include "import/stock/uOKA_EMP_TMOVVALAGRE1400DBMGR.h"

#include <memory>
#include <vector>

#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

namespace uOKA_EMP_TMOVVALAGRE1400DBMGR_ {

// Item order written to BDORDEMITEM1400 of the closing row of type 8, in place of the item that
// the configuration names.
constexpr int cItemFechamentoTipo8 = 15;

// One row of the month to be written.
struct TValorAgregado {
  int CodEmp = 0;
  int CodCid = 0;
  int Tipo = 0;
  int Item = 0;
  int Produto = 0;
  Currency Valor;
};

// The company's state and city.
struct TEmpresa1400 {
  // State that limits the cities of types 1 to 6; a city outside it brings no value.
  int CodUF = 0;
  int CodCid = 0;
  int IndNatPJ = 0;
};

// " between 'first day' and 'last day'" of the month.
TTextoSQL PeriodoMes(int prMes, int prAno) {
  // February 2024 gives 1 to 29 February, as DaysInAMonth takes the leap year into account;
  // between includes both ends.
  TTextoSQL w(" between ");
  w.Data(EncodeDate(prAno, prMes, 1));
  w << " and ";
  w.Data(EncodeDate(prAno, prMes, DaysInAMonth(prAno, prMes)));
  return w;
}

// Incoming entries of rural producers of the company's state, DIPAM code 5 (per product when asked).
std::string SqlEntrada(int prCodEmp, int prMes, int prAno, int prUF, bool prPorProduto) {
  // The product column is a constant 0 unless asked for, which keeps the column positions equal in
  // both forms.
  TTextoSQL w("select M.BDCODEMP, T.BDCODCID as BDCIDADE, ");
  w << (prPorProduto ? TTextoSQL::TTrecho("P.BDCODPROD") : TTextoSQL::TTrecho("0"))
    << " as BDCODPROD, sum(coalesce(I.BDBASEICMS, 0) + coalesce(I.BDISENTASICMS, 0) + coalesce(I.BDOUTRASICMS, 0)) "
       "as BDVLRCONTAB from OKA_EMP_TMOVENT M join OKA_EMP_TMOVENTITENS I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = "
       "M.BDCHAVE) join OKA_BASE_TNATOP N on (N.BDCODNAT = I.BDCODNAT) ";
  // An inner join: in the per-product form an item without a product row contributes nothing.
  if (prPorProduto)
    w << "join OKA_EMP_TMOVPROENT P on (P.BDCODEMP = I.BDCODEMP and P.BDCHAVE = I.BDCHAVE and P.BDORDEM = I.BDORDEM) ";
  w << "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) join TCIDADE CT on (CT.BDCODCID = T.BDCODCID and "
       "CT.BDCODUF = "
    << prUF << ") where M.BDCODEMP = " << prCodEmp
    << " and M.BDMODELO in (1, 100, 55) and N.BDDIPAMSP = 5 and T.BDPRURALTER = 'TRUE' and M.BDDATAENTRADAENT"
    << PeriodoMes(prMes, prAno) << " and ";
  // The text so far ends in "and", which the condition for cancelled notes completes, so the
  // grouping is kept apart and appended after it.
  TTextoSQL g(" group by M.BDCODEMP, T.BDCODCID");
  if (prPorProduto) g << ", P.BDCODPROD";
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") + g.Texto();
}

// Outgoing entries of types 2 to 6 with a DIPAM code, per company and city of the company's state.
std::string SqlSaida(int prCodEmp, int prMes, int prAno, int prUF, int prTipo) {
  TTextoSQL wCidade;
  TTextoSQL wJuncao;
  // Transport documents take the first city found in the company's state: collection, then sender,
  // then origin of the document. The state test sits inside each left join, so a collection city
  // in another state gives null there and the sender's city is tried next.
  if (prTipo == 3) {
    wCidade << "coalesce(C1.BDCODCID, C2.BDCODCID, C3.BDCODCID)";
    wJuncao << "left join OKA_EMP_TD160CARGATRANS G on (G.BDCODEMP = M.BDCODEMP and G.BDCHAVE = M.BDCHAVE) "
               "left join TCIDADE C1 on (C1.BDCODCID = G.BDCODCIDCOLETA and C1.BDCODUF = "
            << prUF
            << ") left join TCIDADE C2 on (C2.BDCODCID = G.BDCODCIDREMETENTE and C2.BDCODUF = " << prUF
            << ") left join OKA_EMP_TD100SAI DT on (DT.BDCODEMP = M.BDCODEMP and DT.BDCHAVE = M.BDCHAVE) "
               "left join TCIDADE C3 on (C3.BDCODCID = DT.BDCIDORIGEM and C3.BDCODUF = "
            << prUF << ") ";
  } else {
    // The other types use the third party's city, and the inner join drops third parties outside
    // the company's state.
    wCidade << "T.BDCODCID";
    wJuncao << "join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER) join TCIDADE CT on (CT.BDCODCID = T.BDCODCID and "
               "CT.BDCODUF = "
            << prUF << ") ";
  }
  TTextoSQL w("select M.BDCODEMP, ");
  w << wCidade
    << " as BDCIDADE, 0 as BDCODPROD, sum(coalesce(I.BDBASEICMS, 0) + coalesce(I.BDISENTASICMS, 0) + "
       "coalesce(I.BDOUTRASICMS, 0)) as BDVLRCONTAB from OKA_EMP_TMOVSAI M join OKA_EMP_TMOVSAIITENS I on "
       "(I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) join OKA_BASE_TNATOP N on (N.BDCODNAT = I.BDCODNAT) "
       "join OKA_BASE_TDIPAMSP D on (D.BDDIPAMSP = N.BDDIPAMSP) "
    << wJuncao << "where M.BDCODEMP = " << prCodEmp << " and M.BDDATAEMISSAO" << PeriodoMes(prMes, prAno);
  // Type 2 falls to the default and takes every model with a DIPAM code; type 6 restricts the
  // model and leaves the code free. For type 3 the null test drops documents for which none of the
  // three cities lies in the state.
  switch (prTipo) {
    case 3: w << " and M.BDMODELO in (8, 57, 67, 63) and N.BDDIPAMSP = 2 and " << wCidade << " is not null"; break;
    case 4: w << " and M.BDMODELO in (21, 22, 62) and N.BDDIPAMSP = 3"; break;
    case 5: w << " and M.BDMODELO = 6 and N.BDDIPAMSP = 4"; break;
    case 6: w << " and M.BDMODELO = 29"; break;
    default: break;
  }
  w << " and ";
  TTextoSQL g(" group by M.BDCODEMP, ");
  g << wCidade;
  return w.Texto() + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("M") + g.Texto();
}

// The values of DIPAM code 2.2 of the GIA-SP register 30 of the company and month, per city.
std::string SqlSaidaTipo8(int prCodEmp, int prReferencia) {
  TTextoSQL w("select BDCODEMP, BDCODCID as BDCIDADE, 0 as BDCODPROD, cast(sum(BDVALOR) as numeric(15, 2)) as "
              "BDVLRCONTAB from SP_OKA_EXPREG30_GIASP(");
  w << prCodEmp << ", " << prReferencia << ", " << prReferencia
    << ") where BDCODDIPAM = '2.2' group by BDCODEMP, BDREFERENCIA, BDCODUF, BDCODDIPAM, BDCODCID "
       "order by BDCODEMP, BDREFERENCIA, BDCODDIPAM, BDCODUF, BDCODCID";
  return w.Texto();
}

TEmpresa1400 DadosEmpresa(TConexaoBanco& prConexao, int prCodEmp) {
  TTextoSQL w("select R.BDCODUF, R.BDCODCID, E.BDINDNATPJ from VW_TEMPRESAS_REF R join TEMPRESAS E on (E.BDCODEMP = "
              "R.BDCODEMP) where R.BDCODEMP = ");
  w << prCodEmp;
  // Without a matching row the three fields stay 0, so type 2 is then skipped for the company.
  TEmpresa1400 e;
  const auto wLinhas = prConexao.ConsultaSQL(w.Texto());
  if (!wLinhas.empty()) {
    e.CodUF = static_cast<int>(wLinhas[0][0].AsInt64Def());
    e.CodCid = static_cast<int>(wLinhas[0][1].AsInt64Def());
    e.IndNatPJ = static_cast<int>(wLinhas[0][2].AsInt64Def());
  }
  return e;
}

}  // namespace uOKA_EMP_TMOVVALAGRE1400DBMGR_

using namespace uOKA_EMP_TMOVVALAGRE1400DBMGR_;

TOKA_EMP_TMOVVALAGRE1400MGR* TOKA_EMP_TMOVVALAGRE1400MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_EMP_TMOVVALAGRE1400MGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVVALAGRE1400", prCad, false, false, "", "tbOKA_EMP_TMOVVALAGRE1400"));
}

bool TOKA_EMP_TMOVVALAGRE1400MGR::Inicializa() {
  TOKA_EMP_TMOVVALAGRE1400::Inicializa();
  FBloqClienteInformarChave = true;
  return true;
}

int TOKA_EMP_TMOVVALAGRE1400MGR::getChaveServidor(int prEmpresa) {
  TYKMetodosClient wCliente;
  return wCliente.getChaveMovValAgre1400(prEmpresa);
}

void TOKA_EMP_TMOVVALAGRE1400MGR::getConsulta(int prCodEmp) {
  // The outer joins keep rows whose city or type is not registered. Without coalesce a null
  // description would make the whole concatenation null; with it, type 3 without a description
  // still shows as "3 - ".
  TTextoSQL w(
      "select v.*, c.bdnomcid, v.BDCODTIPOVALAGRE || ' - ' || coalesce(t.BDDESCRICAO, '') as bddescvalagre "
      "from OKA_EMP_TMOVVALAGRE1400 v left outer join TCIDADE c on (c.BDCODCID = v.BDCODCID) "
      "left outer join OKA_BASE_TTABTIPOVALAGRE t on (t.BDCODTIPOVALAGRE = v.BDCODTIPOVALAGRE) where v.BDCODEMP = ");
  w << prCodEmp << " order by v.BDREFLAN, v.BDCHAVE";
  CommandText(w.Texto(), eaOpen);
}

bool TOKA_EMP_TMOVVALAGRE1400MGR::LancarApartirNotas(int prCodEmp, int prMes, int prAno) {
  // Rejects a bad month before EncodeDate and DaysInAMonth see it.
  if (prMes < 1 || prMes > 12 || prAno < 1900) {
    DlgErroOk("Mês ou ano inválido para a geração dos valores agregados.");
    return false;
  }
  // March 2024 becomes 202403, the form held in BDREFLAN, so references also sort by date.
  const int wRef = prAno * 100 + prMes;
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspSingleProgressCancel));
  wStatus->setProcessCaption("Carregando configuração de valores agregados, aguarde...");
  std::unique_ptr<TDAOFactory> wSQL(
      TDAOFactory::Create(nullptr, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable, ""));
  // The parameter set in force at the month generated.
  wSQL->SetCompentencia(wRef);
  // The query names no month: the choice of the parameter set rests on SetCompentencia having run
  // on this same object beforehand. The outer join keeps configurations whose type has no
  // description.
  TTextoSQL wConf(
      "select C.BDCODTIPOVALAGRE, C.BDORDEMITEM1400, C.BDCODPROD, T.BDDESCRICAO from VW_INT_SPEDICMS_REF V "
      "join OKA_INT_TSPEDICMSCONF1400 C on (C.BDCODEMP = V.BDCODEMP and C.BDCODIGO = V.BDCODIGO) "
      "left outer join OKA_BASE_TTABTIPOVALAGRE T on (T.BDCODTIPOVALAGRE = C.BDCODTIPOVALAGRE) where V.BDCODEMP = ");
  wConf << prCodEmp << " order by C.BDORDEMCONF1400";
  const auto wConfiguracao = wSQL->Conexao().ConsultaSQL(wConf.Texto());
  // Leaves before the delete is built, so a company without configuration keeps the rows it has.
  if (wConfiguracao.empty()) {
    wStatus->Finalize();
    DlgInfOk("Empresa sem configuração de valores agregados - 1400!\n"
             "^Para configurar acesse ^Configurações > ^Integrações > Sped fiscal...");
    return false;
  }

  const TEmpresa1400 wEmpresa = DadosEmpresa(wSQL->Conexao(), prCodEmp);
  wStatus->setProcessCaption("Carregando notas, aguarde...");
  std::vector<TValorAgregado> wLinhas;
  Currency wTotal;  // of the whole walk (the type-8 closing row carries it)
  int wTipoDesconhecido = 0;
  const int wQtdConf = static_cast<int>(wConfiguracao.size());
  for (int r = 0; r < wQtdConf; ++r) {
    const auto& c = wConfiguracao[r];
    const int wTipo = static_cast<int>(c[0].AsInt64Def());
    // Ends the walk, but the rows gathered so far are still written. With configurations 1, 7 and
    // 2, type 1 is stored, 7 is named in the final warning and 2 is not read.
    if (wTipo < 1 || (wTipo > 6 && wTipo != 8)) {
      wTipoDesconhecido = wTipo;
      break;
    }
    wStatus->setPrimaryStatusLabel("Carregando notas configuração " + std::to_string(wTipo) + " - " +
                                   c[3].AsStringDef() + ", aguarde...");
    wStatus->setPrimaryStatusProgress((r + 1) * 100 / wQtdConf);
    wStatus->ProcessMessages();
    const int wItem = static_cast<int>(c[1].AsInt64Def());
    const int wProdConf = static_cast<int>(c[2].AsInt64Def());
    std::string wConsulta;
    // Reset for each configuration, so the answer given for one producer line does not carry over
    // to the next.
    bool wPorProduto = false;
    if (wTipo == 1) {
      if (c[2].IsNull())
        wPorProduto = MessageDlgKVT("Nenhum código informado para o lançamento do produtor rural.\n"
                                    "^Deseja gerar os lançamentos tendo como base os produtos da nota?",
                                    mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
      wConsulta = SqlEntrada(prCodEmp, prMes, prAno, wEmpresa.CodUF, wPorProduto);
    } else if (wTipo == 8) {
      wConsulta = SqlSaidaTipo8(prCodEmp, wRef);
    } else {
      // Skips just this configuration; unlike an unknown type it does not end the walk.
      if (wTipo == 2 && wEmpresa.IndNatPJ != 1) continue;
      wConsulta = SqlSaida(prCodEmp, prMes, prAno, wEmpresa.CodUF, wTipo);
    }
    for (const auto& l : wSQL->Conexao().ConsultaSQL(wConsulta)) {
      TValorAgregado v;
      v.CodEmp = static_cast<int>(l[0].AsInt64Def());
      v.CodCid = static_cast<int>(l[1].AsInt64Def());
      v.Tipo = wTipo;
      v.Item = wItem;
      v.Produto = wPorProduto ? static_cast<int>(l[2].AsInt64Def()) : wProdConf;
      v.Valor = l[3].IsNull() ? Currency(0) : l[3].AsCurrency();
      wTotal += v.Valor;
      wLinhas.push_back(v);
    }
    // The closing row of type 8 carries the total of the whole walk so far.
    if (wTipo == 8 && !wLinhas.empty()) {
      // With 300.00 from earlier types and 50.00 from type 8 the closing row holds 350.00, booked
      // on the company's own city and without a product. It is left out of wTotal, so it is not
      // counted again, and it also appears when type 8 itself found nothing but earlier types left
      // rows.
      TValorAgregado f;
      f.CodEmp = prCodEmp;
      f.CodCid = wEmpresa.CodCid;
      f.Tipo = 8;
      f.Item = cItemFechamentoTipo8;
      f.Valor = wTotal;
      wLinhas.push_back(f);
    }
  }

  // The month's own rows (empty origin) give way to the new ones, all in one transaction.
  std::vector<std::string> wScript;
  // The delete must stand first in the script, or it would remove the new rows too: the inserts
  // leave BDCODTIPO unset, which marks them as own rows for the next run. With no values found the
  // script holds just the delete, and the month's earlier own rows disappear.
  TTextoSQL d("delete from OKA_EMP_TMOVVALAGRE1400 where BDCODEMP = ");
  d << prCodEmp << " and BDREFLAN = " << wRef << " and BDCODTIPO is null";
  wScript.push_back(d.Texto());
  for (const TValorAgregado& v : wLinhas) {
    TTextoSQL i("insert into OKA_EMP_TMOVVALAGRE1400 (BDCODEMP, BDCHAVE, BDCODCID, BDCODTIPOVALAGRE, BDORDEMITEM1400, "
                "BDCODPROD, BDREFLAN, BDVALOR) values (");
    i << v.CodEmp << ", " << getChaveServidor(v.CodEmp) << ", " << v.CodCid << ", " << v.Tipo << ", " << v.Item << ", "
      << v.Produto << ", " << wRef << ", " << v.Valor << ")";
    wScript.push_back(i.Texto());
  }
  const bool wGravou = Executa_ScriptGravacao(wScript, "os valores agregados");
  wStatus->Finalize();
  if (!wGravou) return false;
  if (wTipoDesconhecido != 0)
    DlgWarOk("Tipo de valor agregado " + std::to_string(wTipoDesconhecido) +
             " não é gerado: as configurações seguintes não foram processadas.");
  else if (!wLinhas.empty())
    DlgInfOk("Valores agregados lançados com sucesso!");
  else
    DlgWarOk("Não foram encontrados lançamentos para gerar os registros de valores agregados!");
  // True tells that the script was written, even when no value was found or an unknown type cut
  // the walk short.
  return true;
}

// ---- configuration ----------------------------------------------------------------------------------

TOKA_INT_TSPEDICMSCONF1400MGR* TOKA_INT_TSPEDICMSCONF1400MGR::CreateMgr(TComponent* prOwner, bool prCad,
                                                                        bool /*prFlag*/, TTypePost prTypePost) {
  // With tpMemory the order is numbered by the manager; in the other modes no column is generated,
  // so the row must bring its own BDORDEMCONF1400.
  auto* w = CriaMgrTabela<TOKA_INT_TSPEDICMSCONF1400MGR>(
      prOwner, LigacaoTabela("OKA_INT_TSPEDICMSCONF1400", prCad, false, false,
                             prTypePost == tpMemory ? "BDORDEMCONF1400" : "", "tbOKA_INT_TSPEDICMSCONF1400"));
  w->SetCarregaTodosRegistrosCadastro(true);
  return w;
}

void TOKA_INT_TSPEDICMSCONF1400MGR::Show(TComponent* prSender) {
  // The two edits are null until SetEditCodEmp and SetEditCodigo have been called, so both calls
  // belong before Show.
  TPackagesUtil::CarregaFormParamsObj("TfrCadSpedICMSConf1400", prSender,
                                      {TObjetoTela(this), TObjetoTela(FEditCodEmp), TObjetoTela(FEditCodigo)});
}

// ---- item codes of the states -----------------------------------------------------------------------

TOKA_BASE_TTABCODITEM1400MGR* TOKA_BASE_TTABCODITEM1400MGR::CreateMgr(TComponent* prOwner, bool prCad) {
  return CriaMgrTabela<TOKA_BASE_TTABCODITEM1400MGR>(
      prOwner, LigacaoTabela("OKA_BASE_TTABCODITEM1400", prCad, false, false, "", "tbOKA_BASE_TTABCODITEM1400"));
}

void TOKA_BASE_TTABCODITEM1400MGR::getConsulta(int prCodUF) {
  // Validity dates are not tested, so expired items are listed as well; the outer join keeps an
  // item even when its state is not registered.
  TTextoSQL w("select i.*, u.BDSIGLAUF from OKA_BASE_TTABCODITEM1400 i left outer join TUF u on (u.BDCODUF = "
              "i.BDCODUF) where i.BDCODUF = ");
  w << prCodUF << " order by i.BDORDEMITEM1400";
  CommandText(w.Texto(), eaOpen);
}

}  // namespace escrita
