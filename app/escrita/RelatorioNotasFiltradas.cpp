// "escrita relatorio notas-filtradas": the filtered-notes conference of the companies and period
// given: per movement kind the item lines that match the filters as spreadsheet files
// (LANCAMENTOS_<kind>[_<company>][_<month>].csv, the columns chosen) and the totals by company and
// CFOP (notas_filtradas_totais_<kind>.csv), written into the folder of --pasta. The filters can be
// saved under a name (--salvar) and used again (--configuracao); the options on the line win.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CamposTela.h"
#include "Comandos.h"
#include "ConexaoComando.h"
#include "DialogosGuardados.h"
#include "Relatorios.h"
#include "core/uControlaConsultaSelectCFOP.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "reports/conference/uOKA_BASE_TCONF_RELCONFNOTASDBMGR.h"
#include "reports/conference/uRelatorioConferenciaNotasFiltradasMGR.h"
#include "reports/uGravadorRelatorio.h"

namespace escrita::app {

namespace relatorio_notas_filtradas {

namespace fs = std::filesystem;

// Turns the command line into the controls of a filter screen, runs the report on them and
// publishes its files. Relatorio checks companies, period and folder, opens the connection, merges
// in a saved set-up when one is named, and then checks the filters while it builds the controls.
// The report and the totals write into a work folder, and the finished files are moved to the
// target folder at the end. LeConfiguracao and GravaConfiguracao keep a set-up as option and value
// rows and need the connection that Relatorio holds.
const char* const cRelatorio = "notas_filtradas";

// The options a set-up keeps (the filters and the files' form; never the companies, the period, the
// folder or the database).
const std::vector<std::string> cOpcoesGuardadas{
    "--movimentos", "--servicos",     "--colunas",      "--dividir",       "--cfop",          "--especie",
    "--serie",      "--numero-inicial", "--numero-final", "--participante", "--uf",            "--pagamento",
    "--canceladas", "--pis-cofins",   "--icms",         "--ipi",           "--aliquota-icms", "--aliquota-ipi",
    "--aliquota-st", "--aliquota-pis", "--aliquota-cofins", "--sem-parcelas", "--totais"};

// The items of a comma-separated option, each one of prAceitos (absent: prPadrao).
std::vector<std::string> LeLista(const TValoresOpcoes& prOpcoes, const std::string& prOpcao,
                                 const std::vector<std::string>& prAceitos, const std::vector<std::string>& prPadrao) {
  return LeListaRelatorio(prOpcoes, prOpcao, prAceitos, &prPadrao);
}

bool Tem(const std::vector<std::string>& prLista, const char* prItem) { return TemItem(prLista, prItem); }

// A rate of an option ("12", "12,5" or "12.5"), above 0 and at most 100.
Currency LeAliquota(const TValoresOpcoes& prOpcoes, const std::string& prOpcao) {
  // An option left out gives a zero rate, which Relatorio takes as no filter. A typed zero is
  // refused below, so the two cannot be confused.
  if (!prOpcoes.count(prOpcao)) return Currency();
  // The comma becomes a point before the checks, so "12,5" is parsed as "12.5", while "1.234,5"
  // turns into "1.234.5" and is refused for its two points.
  const std::string t = StringReplace(Trim(prOpcoes.at(prOpcao)), ",", ".", {rfReplaceAll});
  Currency w;
  bool wOk = !t.empty() && t.find_first_not_of("0123456789.") == std::string::npos &&
             std::count(t.begin(), t.end(), '.') <= 1;
  if (wOk) {
    w = Currency::Parse(t);
    // The range is tested after parsing because "0" and "150" both pass the character test; 100
    // itself is accepted.
    wOk = w > Currency() && w <= Currency(100);
  }
  if (!wOk) throw EUsoComando("Valor de " + prOpcao + " inválido: \"" + prOpcoes.at(prOpcao) + "\" (uma alíquota de 0 a 100).");
  return w;
}

// The companies' saved set-up rows: field, value.
std::vector<std::pair<std::string, std::string>> LeConfiguracao(const std::string& prNome) {
  // The owner is a local that frees the manager when the function leaves, so m needs no delete.
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TCONF_RELCONFNOTASMGR::CreateMgr(&wDono, false);
  // The inner select picks the highest key under the name, so the rows come from one set-up even
  // if several share it. With no match the result is empty, which Relatorio reports as not found.
  TTextoSQL s("select BDCAMPO, BDVALOR from OKA_BASE_TCONF_RELCONFNOTAS where BDCHAVE = (select max(BDCHAVE) from "
              "OKA_BASE_TCONF_RELCONFNOTAS where BDDESCRICAO = ");
  s.Literal(prNome);
  s << ") order by BDORDEM";
  m->CommandText(s.Texto());
  std::vector<std::pair<std::string, std::string>> w;
  for (m->First(); !m->Eof(); m->Next()) w.emplace_back(m->FN("BDCAMPO").AsString(), m->FN("BDVALOR").AsString());
  return w;
}

// Saves the set-up's options under a new key, replacing the set-ups of that name of the company.
void GravaConfiguracao(const std::string& prNome, int prEmpresa, const TValoresOpcoes& prOpcoes) {
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TCONF_RELCONFNOTASMGR::CreateMgr(&wDono, true);
  // One key is fetched for the whole set-up and shared by its rows; LeConfiguracao relies on it to
  // read them back together.
  const int wChave = m->GetChaveServidor();
  std::vector<std::string> wScript;
  // The delete has to stand first in the script: after the inserts it would also remove the new
  // rows, which carry the same company and name.
  TTextoSQL d("delete from OKA_BASE_TCONF_RELCONFNOTAS where BDCODEMP = ");
  d << prEmpresa << " and BDDESCRICAO = ";
  d.Literal(prNome);
  wScript.push_back(d.Texto());
  int wOrdem = 0;
  // Walks the fixed list and not the given options, so a filter missing from the list is not
  // saved. BDORDEM follows the list too: with --uf and --cfop given, --cfop gets 1 and --uf gets
  // 2. Options not given are skipped and leave no gap in the numbers.
  for (const auto& o : cOpcoesGuardadas) {
    if (!prOpcoes.count(o)) continue;
    TTextoSQL i("insert into OKA_BASE_TCONF_RELCONFNOTAS (BDCHAVE, BDORDEM, BDCODEMP, BDDESCRICAO, BDCAMPO, BDVALOR) "
                "values (");
    i << wChave << ", " << ++wOrdem << ", " << prEmpresa << ", ";
    i.Literal(prNome);
    i << ", ";
    i.Literal(o);
    i << ", ";
    // The value is stored as typed; Relatorio checks it again when the set-up is used.
    i.Literal(prOpcoes.at(o));
    i << ")";
    wScript.push_back(i.Texto());
  }
  // The script reports a failure as returned text. It becomes an exception here so that Relatorio
  // prints it and stops before the report runs.
  const std::string wErro = m->Executa_Script(wScript);
  if (!wErro.empty()) throw Exception("Não foi possível gravar a configuração \"" + prNome + "\": " + wErro);
}

struct TTipoRelatorio {
  const char* Nome;  // of --movimentos
  TTipoMovimento Tipo;
  const char* Totais;  // the totals file's dataset ("" when the kind has none)
};
// The order of the rows matters: Relatorio uses the index here as the index in wColunas and hands
// those five entries to the report by fixed number. Moving a row alone would give one kind the
// columns of another.
const TTipoRelatorio cTipos[] = {{"entradas", tmEntradas, "totais_entradas"},
                                 {"saidas", tmSaidas, "totais_saidas"},
                                 {"servicos", tmServicoEmitidos, "totais_servicos"},
                                 {"demais", tmDemDoc, ""},
                                 {"reducao-z", tmReducaoZ, "totais_reducao_z"}};

// Returns 0 when every finished file was published, and cSaidaErro when the set-up is unknown or
// the report or a move failed; wrong options are thrown as EUsoComando. prLinha holds what was
// typed and wOpcoes what is in force after the merge, so filters must be read from wOpcoes.
int Relatorio(const TValoresOpcoes& prLinha) {
  const std::vector<int> wEmpresas = LeEmpresas(prLinha.at("--empresa"));
  const TDateTime wIni = LeDataComando("--inicio", prLinha.at("--inicio"), 2000);
  const TDateTime wFim = LeDataComando("--fim", prLinha.at("--fim"), 2000);
  // Equal dates pass, so a period of one day is valid.
  if (wFim < wIni) throw EUsoComando("Período inválido: o início vem depois do fim.");
  // With the two refused together, a run that saves has no stored options merged in, and
  // GravaConfiguracao writes only what the line gave.
  if (prLinha.count("--salvar") && prLinha.count("--configuracao"))
    throw EUsoComando("Use --salvar ou --configuracao, não os dois.");
  for (const char* o : {"--salvar", "--configuracao"})
    if (prLinha.count(o) && Trim(prLinha.at(o)).empty()) throw EUsoComando(std::string("Valor de ") + o + " vazio.");
  const fs::path wPasta = LePastaSaida(prLinha);

  // Opened after the checks that need no database and before LeConfiguracao, its first user. It is
  // a local of the function so that it lasts through the report and the totals.
  const TConexaoComando wConexao(prLinha, wEmpresas, prLinha.count("--salvar") ? "nada foi gravado." : "");
  // The saved options, then the line's over them.
  TValoresOpcoes wOpcoes = prLinha;
  if (prLinha.count("--configuracao")) {
    const std::string wNome = Trim(prLinha.at("--configuracao"));
    const auto wGuardadas = LeConfiguracao(wNome);
    if (wGuardadas.empty()) {
      std::cout << "Configuração \"" << wNome << "\" não encontrada: grave-a com escrita relatorio notas-filtradas "
                   "--salvar "
                << wNome << ".\n";
      return cSaidaErro;
    }
    // The test looks at the line, so a saved --uf SP gives way to a typed --uf RJ, while a saved
    // --serie that was not typed is taken over.
    for (const auto& [c, v] : wGuardadas)
      if (!prLinha.count(c)) wOpcoes[c] = v;
  }

  const std::vector<std::string> wMovimentos =
      LeLista(wOpcoes, "--movimentos", {"entradas", "saidas", "servicos", "demais", "reducao-z"},
              {"entradas", "saidas", "servicos", "demais", "reducao-z"});
  // Index of the item to select in wTipLan below. It stays 0 when the option is absent and also
  // for "ambos", which passes through the chain without an assignment.
  int wServicos = 0;
  if (wOpcoes.count("--servicos")) {
    const std::string v = LowerCase(Trim(wOpcoes.at("--servicos")));
    if (v == "emitidos")
      wServicos = 1;
    else if (v == "recebidos")
      wServicos = 2;
    else if (v != "ambos")
      throw EUsoComando("Valor de --servicos inválido: \"" + wOpcoes.at("--servicos") + "\" (ambos, emitidos ou recebidos).");
  }
  bool wPorEmpresa = false, wPorMes = false;
  if (wOpcoes.count("--dividir")) {
    const std::string v = LowerCase(Trim(wOpcoes.at("--dividir")));
    // "ambos" sets both flags. If neither is set the text matched nothing, so the single test
    // below catches every wrong value.
    wPorEmpresa = v == "empresa" || v == "ambos";
    wPorMes = v == "mes" || v == "mês" || v == "ambos";
    if (!wPorEmpresa && !wPorMes)
      throw EUsoComando("Valor de --dividir inválido: \"" + wOpcoes.at("--dividir") + "\" (empresa, mes ou ambos).");
  }
  // The empty default leaves all boxes of the group unticked when the option is absent; the same
  // holds for the two lists that follow.
  const std::vector<std::string> wIcms =
      LeLista(wOpcoes, "--icms", {"tributado", "isento", "outras", "st", "outros-impostos"}, {});
  const std::vector<std::string> wIpi = LeLista(wOpcoes, "--ipi", {"tributado", "isento", "outras"}, {});
  const std::vector<std::string> wPisCofins = LeLista(wOpcoes, "--pis-cofins", {"tributado", "nao-tributado"}, {});
  // With -1 the payment combo has no item selected, which is different from 0, its first choice.
  int wPagamento = -1;
  if (wOpcoes.count("--pagamento")) {
    const std::string v = LowerCase(Trim(wOpcoes.at("--pagamento")));
    if (v == "a-vista" || v == "à-vista")
      wPagamento = 0;
    else if (v == "a-prazo")
      wPagamento = 1;
    else if (v == "sem-pagamento")
      wPagamento = 2;
    else
      throw EUsoComando("Valor de --pagamento inválido: \"" + wOpcoes.at("--pagamento") +
                        "\" (a-vista, a-prazo ou sem-pagamento).");
  }
  std::vector<int> wCFOPs;
  if (wOpcoes.count("--cfop"))
    for (const std::string& p : ItensSeparadosPorVirgula(wOpcoes.at("--cfop"))) {
      const std::string d = SoNumeros(p);
      // Digits, points and dashes must account for the whole item: "5.102" passes, but "5102x" has
      // length 5 and only 4 digits, so it is refused.
      if (d.size() != p.size() - std::count(p.begin(), p.end(), '.') - std::count(p.begin(), p.end(), '-') ||
          (d.size() != 4 && d.size() != 7))
        throw EUsoComando("Valor de --cfop inválido: \"" + p + "\" (o CFOP com 4 dígitos, ou com a variação, 7).");
      // CFOPs are carried in the seven-digit form with the variation at the end: 5102 becomes
      // 5102000, and 5102001 stays as it is.
      wCFOPs.push_back(d.size() == 4 ? std::stoi(d) * 1000 : std::stoi(d));
    }
  std::vector<int> wParticipantes;
  // Participants use the same parser as the companies, so the option takes the same form of list.
  if (wOpcoes.count("--participante")) wParticipantes = LeEmpresas(wOpcoes.at("--participante"));
  std::string wUF;
  if (wOpcoes.count("--uf")) {
    wUF = UpperCase(Trim(wOpcoes.at("--uf")));
    // The cast is needed because isalpha is undefined for negative values, which a plain char may
    // hold for a byte of an accented letter.
    if (wUF.size() != 2 || !std::isalpha(static_cast<unsigned char>(wUF[0])) ||
        !std::isalpha(static_cast<unsigned char>(wUF[1])))
      throw EUsoComando("Valor de --uf inválido: \"" + wOpcoes.at("--uf") + "\" (a sigla do estado: SP, RJ...).");
  }
  for (const char* o : {"--numero-inicial", "--numero-final"})
    if (wOpcoes.count(o)) {
      const std::string t = Trim(wOpcoes.at(o));
      // The limit of 18 digits keeps an accepted number within a signed 64-bit integer. Signs,
      // points and inner spaces are refused.
      if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
        throw EUsoComando(std::string("Valor de ") + o + " inválido: \"" + wOpcoes.at(o) + "\" (um número inteiro).");
    }

  // The screen.
  TComponent wTela(nullptr);
  // Declared after wTela so that it is destroyed first, while the controls handed to it still
  // exist.
  std::unique_ptr<TRelatorioConferenciaNotasFiltradasMGR> r(TRelatorioConferenciaNotasFiltradasMGR::CreateMgr(nullptr));
  // The controls created from here on have wTela as owner, which frees them; none is deleted by
  // hand.
  auto Caixa = [&](bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&wTela);
    c->SetChecked(prMarcada);
    return c;
  };
  auto Texto = [&](const char* prOpcao) { return EditTexto(&wTela, wOpcoes.count(prOpcao) ? wOpcoes.at(prOpcao) : ""); };
  auto Aliquota = [&](const char* prOpcao) {
    auto* e = new TEdit_Percentual_Padrao_KVT(&wTela);
    const Currency v = LeAliquota(wOpcoes, prOpcao);
    // A zero rate leaves the edit untouched, so no filter means an edit without a value and not
    // one holding 0.
    if (v > Currency()) e->SetVale(v);
    return e;
  };
  r->SetCodEmp(EditEmpresas(&wTela, wEmpresas));
  r->SetDataIni(EditData(&wTela, wIni));
  r->SetDataFim(EditData(&wTela, wFim));
  const bool wEnt = Tem(wMovimentos, "entradas"), wSai = Tem(wMovimentos, "saidas"), wSer = Tem(wMovimentos, "servicos"),
             wDem = Tem(wMovimentos, "demais"), wRedZ = Tem(wMovimentos, "reducao-z");
  // Each kind has two setters, both fed from the same flag, and each gets a box of its own.
  r->SetEntrada(Caixa(wEnt));
  r->SetCheckEntrada(Caixa(wEnt));
  r->SetSaida(Caixa(wSai));
  r->SetCheckSaida(Caixa(wSai));
  r->SetServico(Caixa(wSer));
  r->SetCheckServico(Caixa(wSer));
  r->SetDemaisDoc(Caixa(wDem));
  r->SetCheckDemaisDoc(Caixa(wDem));
  r->SetReducaoZ(Caixa(wRedZ));
  r->SetCheckReducaoZ(Caixa(wRedZ));
  auto* wTipLan = new TComboBox(&wTela);
  for (const char* i : {"Ambos", "Emitidos", "Recebidos"}) wTipLan->AddItem(i, nullptr);
  wTipLan->SetItemIndex(wServicos);
  r->SetTipLan(wTipLan);
  auto* wPgto = new TComboBox(&wTela);
  // The items must keep the order of the numbers given to wPagamento above; a choice inserted in
  // the middle would shift the ones after it.
  for (const char* i : {"À vista", "A prazo", "Sem pagamento"}) wPgto->AddItem(i, nullptr);
  wPgto->SetItemIndex(wPagamento);
  r->SetCONDPGTO(wPgto);
  auto* wCFOP = new TMaskEdit(&wTela);
  auto* wSelecao = new TControlaConsultaSelectCFOP(&wTela);
  // A single CFOP goes into the edit, none or several into the selection, and the other control
  // stays empty. For --cfop 5102 the edit receives 5102000.
  if (wCFOPs.size() == 1)
    wCFOP->SetText(std::to_string(wCFOPs[0]));
  else
    wSelecao->SetSelected(wCFOPs);
  r->SetCODNAT(wCFOP);
  r->SetSelecaoCFOP(wSelecao);
  r->SetESPECIE(Texto("--especie"));
  r->SetSERIE(Texto("--serie"));
  r->SetNUMDOCINI(Texto("--numero-inicial"));
  r->SetNUMDOCFIM(Texto("--numero-final"));
  // Takes the checked upper-case text; Texto would hand on the option as typed, such as "sp".
  r->SetCODUF(EditTexto(&wTela, wUF));
  r->SetCODTER(EditEmpresas(&wTela, wParticipantes));
  r->SetALIQICMS(Aliquota("--aliquota-icms"));
  r->SetALIQIPI(Aliquota("--aliquota-ipi"));
  r->SetALIQST(Aliquota("--aliquota-st"));
  r->SetALIQPIS(Aliquota("--aliquota-pis"));
  r->SetALIQCOFINS(Aliquota("--aliquota-cofins"));
  r->SetICMSTrib(Caixa(Tem(wIcms, "tributado")));
  r->SetICMSIse(Caixa(Tem(wIcms, "isento")));
  r->SetICMSOutras(Caixa(Tem(wIcms, "outras")));
  r->SetICMSST(Caixa(Tem(wIcms, "st")));
  r->SetICMSOutImp(Caixa(Tem(wIcms, "outros-impostos")));
  r->SetIPINormal(Caixa(Tem(wIpi, "tributado")));
  r->SetIPIIsentas(Caixa(Tem(wIpi, "isento")));
  r->SetIPIOutras(Caixa(Tem(wIpi, "outras")));
  r->SetPISCOFTrib(Caixa(Tem(wPisCofins, "tributado")));
  r->SetPISCOFNTrib(Caixa(Tem(wPisCofins, "nao-tributado")));
  r->SetNotasCanceladas(Caixa(LeSimNao(wOpcoes, "--canceladas", false)));
  r->SetNotasSemParcelamento(Caixa(LeSimNao(wOpcoes, "--sem-parcelas", false)));
  // The totals are on unless switched off, unlike the two options above, which are off by default.
  r->SetTotalizarCFOP(Caixa(LeSimNao(wOpcoes, "--totais", true)));
  r->SetExcelArqEmpresa(Caixa(wPorEmpresa));
  r->SetExcelArqReferencia(Caixa(wPorMes));
  auto* wOrdem = new TRadioGroup_Padrao_KVT(&wTela);
  // The command has no option for the order, so the first item is selected on every run.
  wOrdem->SetItemIndex(0);
  r->SetOrdenacao(wOrdem);
  auto* wLista = new TInconsistencias_KVT(&wTela);
  r->SetInconsistencias(wLista);

  // The columns: the captions given (of any kind), else every one.
  TColunasMarcadas wColunas[5];
  std::vector<std::string> wPedidas;
  if (wOpcoes.count("--colunas")) wPedidas = ItensSeparadosPorVirgula(wOpcoes.at("--colunas"));
  // One mark per requested caption, set as soon as a kind has it; whatever is still unmarked after
  // the loop is refused.
  std::vector<bool> wAchada(wPedidas.size(), false);
  // All five kinds are walked, also those left out of --movimentos, so a caption is accepted if it
  // belongs to at least one of them.
  for (int k = 0; k < 5; ++k) {
    for (const std::string& l : r->GetLegendasView(cTipos[k].Tipo)) {
      bool wMarca = wPedidas.empty();
      // There is no break after a match: a caption typed twice needs both marks set, or the repeat
      // would be refused as unknown.
      for (size_t p = 0; p < wPedidas.size(); ++p)
        if (AnsiLowerCase(wPedidas[p]) == AnsiLowerCase(l)) {
          wMarca = true;
          wAchada[p] = true;
        }
      // Captions not asked for are added too, unticked, so the list keeps the full set in the
      // report's own order.
      wColunas[k].push_back({l, wMarca});
    }
  }
  for (size_t p = 0; p < wPedidas.size(); ++p)
    if (!wAchada[p])
      throw EUsoComando("Coluna de --colunas desconhecida: \"" + wPedidas[p] +
                        "\" (as legendas dos arquivos: Empresa, Chave, CFOP, Valor contábil...).");
  // The lists are passed by address, so they must stay in place until the export has run.
  r->SetclbEntrada(&wColunas[0]);
  r->SetclbSaida(&wColunas[1]);
  r->SetclbServico(&wColunas[2]);
  r->SetclbDemDoc(&wColunas[3]);
  r->SetclbReducaoZ(&wColunas[4]);

  // Every file is made in a work folder and moved in only when the run is whole.
  const TPastaTrabalho wTrabalho((wPasta / cRelatorio).string());
  r->SetArquivoExcel(EditTexto(&wTela, wTrabalho.Caminho()));
  const std::string wPeriodo = FormatDateTime("dd/mm/yyyy", wIni) + " a " + FormatDateTime("dd/mm/yyyy", wFim);
  const std::string wTitulo = "Relatório de notas filtradas " + wPeriodo;
  // The report's dialogs are kept for the summary (the closing one replaced by it).
  struct TComResposta {
    // The initialiser reads the setting before the constructor body changes it, so the destructor
    // can restore it on any way out, exceptions included.
    bool Antes = TAmbiente::GetDesassistido();
    TComResposta() { TAmbiente::SetDesassistido(false); }
    ~TComResposta() { TAmbiente::SetDesassistido(Antes); }
  } wResposta;
  TDialogosGuardados wDialogos("Arquivo exportado com sucesso!");
  // Declared outside the try because the publishing loop reads it afterwards.
  std::vector<std::pair<std::string, long long>> wFeitos;  // work path, lines
  try {
    // Placed after the option checks, so a value they refuse is not stored. The set-up is filed
    // under the first company of the list, even when several are given.
    if (prLinha.count("--salvar")) GravaConfiguracao(Trim(prLinha.at("--salvar")), wEmpresas.front(), wOpcoes);
    r->Execute();
    SaiSeInterrompido("nenhum arquivo gravado.");
    // The export signals failure by returning false, and only then are the kept messages printed.
    const bool wOk = r->ExportaExcel();
    for (const auto& m : wDialogos.Mensagens)
      if (!wOk) std::cout << m << "\n";
    if (!wOk) {
      std::cout << wTitulo << ": nenhum arquivo gravado.\n";
      return cSaidaErro;
    }
    for (const auto& a : r->GetArquivosGravados()) {
      long long n = 0;
      std::ifstream f(a, std::ios::binary);
      for (std::string l; std::getline(f, l);) ++n;
      // The header line is not counted: four lines in the file give 3. An empty or unreadable file
      // gives 0 instead of -1.
      wFeitos.emplace_back(a, n > 0 ? n - 1 : 0);
    }
    const std::vector<std::pair<const char*, TDAOFactory*>> wTotais{
        {"totais_entradas", r->GetDaoTotCfopMovEntrada()},
        {"totais_saidas", r->GetDaoTotCfopMovSaida()},
        {"totais_servicos", r->GetDaoTotCfopMovServico()},
        {"totais_reducao_z", r->GetDaoTotCfopMovReducaoZ()}};
    // Runs parallel to wTotais by index, so both need the same order. The kind "demais" has no
    // totals and stands in neither.
    const bool wRodou[] = {wEnt, wSai, wSer, wRedZ};
    for (size_t i = 0; i < wTotais.size(); ++i) {
      if (!wRodou[i]) continue;
      const TConjuntoRelatorio c = TConjuntoRelatorio::De(wTotais[i].first, *wTotais[i].second);
      // This count comes from the dataset's rows, so there is no header to take off.
      wFeitos.emplace_back(TGravadorRelatorio::Grava(wTrabalho.Caminho(), cRelatorio, c),
                           static_cast<long long>(c.Linhas.size()));
    }
  } catch (const EInterrompido&) {
    // Interruptions and usage errors are passed on to the caller, ahead of the handler that turns
    // other failures into a message and an exit code.
    throw;
  } catch (const EUsoComando&) {
    throw;
  } catch (const Exception& e) {
    std::cout << wTitulo << ": " << e.Message() << " Nenhum arquivo gravado.\n";
    return cSaidaErro;
  }
  for (const auto& i : wLista->Itens()) std::cout << i.FMensagem << "\n";
  AntesDePublicar();
  int wArquivos = 0;
  long long wLinhas = 0;
  std::vector<std::string> wFalhas;
  // A failed move is noted and the loop goes on. The counters take in only the files moved: with
  // three files and one failure the summary shows 2 arquivo(s) and 1 falha(s).
  for (const auto& [a, n] : wFeitos) {
    // Only the file name is kept from the work path, so the file lands directly in the target
    // folder.
    const std::string wDestino = (wPasta / fs::path(a).filename()).string();
    std::string wErro;
    if (PublicaArquivo(a, wDestino, wErro)) {
      ++wArquivos;
      wLinhas += n;
      std::cout << wDestino << ": " << n << " linha(s).\n";
    } else {
      wFalhas.push_back("não foi possível gravar " + wDestino + " (" + wErro + ").");
    }
  }
  for (const auto& f : wFalhas) std::cout << f << "\n";
  std::cout << wTitulo << ": " << wArquivos << " arquivo(s), " << wLinhas << " linha(s)"
            << (wFalhas.empty() ? std::string() : ", " + std::to_string(wFalhas.size()) + " falha(s)")
            << (prLinha.count("--salvar") ? ", configuração \"" + Trim(prLinha.at("--salvar")) + "\" gravada" : "")
            << ".\n";
  // A single failed move gives the error code, even though the other files are in place.
  return wFalhas.empty() ? 0 : cSaidaErro;
}

}  // namespace relatorio_notas_filtradas

// The option names must match the keys that Relatorio looks up, and a filter that is to be saved
// must also stand in cOpcoesGuardadas. The entries marked true are the ones Relatorio reads
// without testing first that they are present.
TComando ComandoRelatorioNotasFiltradas() {
  return {"notas-filtradas",
          "Grava as notas do período que atendem aos filtros, uma linha por item (por CFOP da redução Z, por "
          "documento F100), em arquivos LANCAMENTOS_<tipo>.csv com as colunas escolhidas, e os totais por empresa e "
          "CFOP de cada tipo",
          {{"--empresa", "Código da empresa, ou códigos separados por vírgula", true},
           {"--inicio", std::string("Início do período: ") + cFormatoData, true},
           {"--fim", std::string("Fim do período: ") + cFormatoData, true},
           {"--pasta", "Pasta dos arquivos (padrão: a atual)"},
           {"--movimentos", "Tipos separados por vírgula: entradas, saidas, servicos, demais, reducao-z (padrão: todos)"},
           {"--servicos", "ambos (padrão), emitidos ou recebidos"},
           {"--colunas", "Legendas das colunas separadas por vírgula (padrão: todas)"},
           {"--dividir", "empresa, mes ou ambos: um arquivo por empresa, por mês de referência ou pelos dois"},
           {"--cfop", "CFOP, ou CFOPs separados por vírgula"},
           {"--especie", "Espécie do documento"},
           {"--serie", "Série do documento"},
           {"--numero-inicial", "Primeiro número do documento (da máquina, na redução Z)"},
           {"--numero-final", "Último número do documento"},
           {"--participante", "Código do participante, ou códigos separados por vírgula"},
           {"--uf", "Estado do participante (do município do serviço): SP, RJ..."},
           {"--pagamento", "a-vista, a-prazo ou sem-pagamento"},
           {"--canceladas", "sim: inclui as notas canceladas (padrão: não)"},
           {"--pis-cofins", "tributado ou nao-tributado"},
           {"--icms", "Separados por vírgula: tributado, isento, outras, st, outros-impostos"},
           {"--ipi", "Separados por vírgula: tributado, isento, outras"},
           {"--aliquota-icms", "Alíquota do ICMS"},
           {"--aliquota-ipi", "Alíquota do IPI"},
           {"--aliquota-st", "Alíquota do ICMS ST"},
           {"--aliquota-pis", "Alíquota do PIS"},
           {"--aliquota-cofins", "Alíquota da COFINS"},
           {"--sem-parcelas", "sim: só os documentos sem parcelas (padrão: não)"},
           {"--totais", "não: os arquivos de totais por CFOP saem só com o cabeçalho (padrão: sim)"},
           {"--salvar", "Grava estes filtros sob o nome dado (e gera o relatório)"},
           {"--configuracao", "Usa os filtros gravados sob o nome dado (as opções da linha valem sobre eles)"},
           {"--banco", cDescricaoBanco}},
          relatorio_notas_filtradas::Relatorio};
}

}  // namespace escrita::app
